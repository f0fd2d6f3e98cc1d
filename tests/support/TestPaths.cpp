/*
 * Finds the folders the tests use: an environment variable wins over the built-in default, and the
 * other paths are derived from these.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string envOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? std::string(value) : fallback;
}

}  // namespace

namespace testpaths {

std::string sourceDir() { return envOr("QUINTARA_SOURCE_DIR", QUINTARA_SOURCE_DIR_DEFAULT); }
std::string buildDir() { return envOr("QUINTARA_BUILD_DIR", QUINTARA_BUILD_DIR_DEFAULT); }
std::string testDataDir() { return sourceDir() + "/tests/data"; }
std::string tempHome() { return envOr("HOME", "/tmp"); }

std::string outputDir(const std::string& area)
{
    const std::string dir = buildDir() + "/test-output/" + area;
    // A failure is not reported here; the path is returned all the same.
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

}  // namespace testpaths
