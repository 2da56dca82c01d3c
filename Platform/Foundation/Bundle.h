#pragma once

// The framework's bundle: the directory that holds its resources (dictionaries, key descriptions, images).
//
// Where it is: the directory named by the environment variable NUVARO_RESOURCES_DIR when set, else the
// project's own `resources/` directory, fixed when the library is built; tests point it elsewhere with
// `setFrameworkBundlePath`. Every class of the framework lives in this one bundle.

#include <filesystem>
#include <optional>
#include <string>

namespace ns {

class Bundle {
  public:
    explicit Bundle(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // The bundle that holds the framework's classes.
    static Bundle frameworkBundle();
    // Points the framework's bundle at `directory` (tests); an empty path goes back to the default.
    static void setFrameworkBundlePath(const std::filesystem::path &directory);

    const std::filesystem::path &bundlePath() const { return directory_; }

    // The path of the resource `name`.`extension` at the top of the bundle (a file or a directory); none when
    // it is absent. A name that would leave the bundle (a path separator, "." or "..") finds nothing. The
    // extension may be given with or without its dot; an empty extension looks for `name` itself.
    std::optional<std::filesystem::path> pathForResource(const std::string &name,
                                                         const std::string &extension) const;

  private:
    std::filesystem::path directory_;
};

}  // namespace ns
