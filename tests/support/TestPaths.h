#pragma once

#include <string>

// Where the tests find things. Each falls back to a path relative to the
// source tree when ctest did not set the variable (running a test by hand).
namespace testpaths {

std::string sourceDir();  // the repository
std::string buildDir();   // the CMake build tree
std::string testDataDir();  // tests/data: the reference data the tests read
std::string tempHome();   // the temporary HOME this test process runs in
// The folder test-output/<area> of the build tree, made when missing: where
// tests leave pictures and documents for a person to look at.
std::string outputDir(const std::string& area);

}  // namespace testpaths
