// Finding and reading the keyboard proximity description files (JSON) in a resource directory.
//
// Not the engine's vocabrix::FileUtils, which handles dictionary paths: this one lives in the global
// namespace beside the engine and serves only the proximity provider. Stateless; any thread.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

class FileUtils {
  public:
    FileUtils() = delete;

    // The JSON document held by the file at `path`. Every failure (a file that cannot be opened, is
    // empty, does not hold one JSON document or is nested too deeply) raises std::runtime_error whose
    // message begins with "reading file : ", the path and " has failed : ".
    static Json::Value loadJson(std::string path);

    // Names (without the directory) of the entries of `directory` that are not directories, in listing
    // order; with `filter`, only the names that contain `pattern` (case-sensitive, anywhere). A directory
    // that cannot be read gives an empty list.
    static std::vector<std::string> getFiles(const std::string &directory, bool filter,
                                             const std::string &pattern);

    // Names of the sub-directories of `directory` whose name holds no "." (so never "." or ".."), in
    // listing order; empty when the directory cannot be read.
    static std::vector<std::string> getDirs(const std::string &directory);
};
