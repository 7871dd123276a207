#pragma once

namespace nimbral {

// The kinds of list the list command adds or removes.
enum class ListStyle { bullet, numbered, checkbox };

} // namespace nimbral
