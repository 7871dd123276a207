#pragma once

namespace nimbral::OrganizeDemo {

// Sorts ten sample notes with the language model and prints each step to standard output; returns
// the exit status, 0 whether or not the model could be used.
int run();

} // namespace nimbral::OrganizeDemo
