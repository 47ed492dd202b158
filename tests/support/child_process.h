#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kn::testing {

// Runs the body in a forked copy of the test program and returns the text it gave back, so that a
// test can change what holds for the whole process (a file-size limit, a signal's handling)
// without changing it for the tests that follow. The child ends without running destructors or
// exit handlers of the parent's objects; an exception from the body comes back as its text after
// "exception: ". A child that dies of a signal gives "signal N".
std::string runInChild(const std::function<std::string()>& body);

// In a child: no file may grow beyond the given bytes; a write past them fails with EFBIG
// instead of ending the process.
void limitFileSize(std::uint64_t bytes);

} // namespace kn::testing
