#pragma once

namespace nimbral {

// Where a caret leaves a text block for the previous or next one.
enum class BlockNav { up, down, left, right };

} // namespace nimbral
