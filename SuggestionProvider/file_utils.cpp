/*
 * Loads JSON files and lists a directory's entries by kind. Both listings share one directory walk
 * that hands every name and its kind to a callback, which decides what to keep. The two jobs fail
 * differently: a JSON file that cannot be read raises an exception, while a directory that cannot
 * be opened looks the same as one without matching entries.
 */
#include "SuggestionProvider/file_utils.h"

#include <dirent.h>
#include <json/reader.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

struct DirCloser {
    void operator()(DIR *dir) const { closedir(dir); }
};

// Calls `visit(name, isDirectory)` for every entry; nothing when the directory cannot be opened. An
// entry whose type the file system does not report counts as no directory.
template <typename Visit>
void listDirectory(const std::string &directory, Visit visit) {
    // When opendir fails the pointer is null, and unique_ptr skips its deleter for null, so
    // closedir never receives a null handle.
    const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
    if (!dir) return;
    while (const dirent *entry = readdir(dir.get())) {
        visit(std::string(entry->d_name), entry->d_type == DT_DIR);
    }
}

}  // namespace

Json::Value FileUtils::loadJson(std::string path) {
    Json::Value root;
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    try {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        std::string errors;
        // The handler below also catches this throw, so a parse failure leaves with the same
        // message prefix as an exception raised by the parser itself.
        if (!Json::parseFromStream(builder, stream, &root, &errors)) {
            throw std::runtime_error("reading file : " + path + " has failed!");
        }
    } catch (const std::exception &error) {
        throw std::runtime_error("reading file : " + path + " has failed : " + error.what());
    }
    return root;
}

std::vector<std::string> FileUtils::getFiles(const std::string &directory, const bool filter,
                                             const std::string &pattern) {
    std::vector<std::string> names;
    listDirectory(directory, [&](std::string name, const bool isDirectory) {
        if (isDirectory) return;
        if (filter && name.find(pattern) == std::string::npos) return;
        names.push_back(std::move(name));
    });
    return names;
}

std::vector<std::string> FileUtils::getDirs(const std::string &directory) {
    std::vector<std::string> names;
    listDirectory(directory, [&](std::string name, const bool isDirectory) {
        if (isDirectory && name.find('.') == std::string::npos) names.push_back(std::move(name));
    });
    return names;
}
