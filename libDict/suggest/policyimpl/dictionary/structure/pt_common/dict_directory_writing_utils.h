// How an updatable dictionary directory is written back: into a fresh working directory beside it,
// which then takes the old directory's place. Shared by the updatable formats, which differ only in
// the files they write.
//
// The working directory is "<dir>.tmp"; a leftover one is removed first, but only when it is a real
// directory holding nothing but this dictionary's own files (a symbolic link, or anything else in
// it, makes the write fail and touches nothing). Directories are created with mode 0700 (files are
// written by the caller with 0600); the process umask is never changed. Only when every file is
// complete is the old directory renamed aside to "<dir>.old", the new one renamed into place and the
// old one removed; if the second rename fails the old one is put back. A trailing '/' of the path
// is ignored. Not thread-safe: the owning structure serialises calls.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "libDict/suggest/policyimpl/dictionary/utils/dict_file_writing_utils.h"
#include "libDict/suggest/policyimpl/dictionary/utils/file_utils.h"

namespace vocabrix {

class DictDirectoryWritingUtils {
  public:
    DictDirectoryWritingUtils() = delete;

    static constexpr mode_t DICT_DIR_MODE = 0700;

    // Writes the dictionary directory dictDirPath. fileExtensions names every file the dictionary
    // holds ("<name><extension>"); writeFiles is given the path prefix "<dir>.tmp/<name>" and writes
    // them all, each as a new file. False, with the old dictionary left in place, on any failure.
    static bool writeDictDirectory(const char *const dictDirPath,
                                   const std::vector<std::string> &fileExtensions,
                                   const std::function<bool(const std::string &filePathPrefix)> &writeFiles) {
        if (dictDirPath == nullptr) {
            return false;
        }
        // "dir/" names the same directory as "dir"; with the slash the working directory would be
        // made inside the dictionary that is about to be replaced.
        std::string dirPath(dictDirPath);
        while (dirPath.size() > 1 && dirPath.back() == '/') {
            dirPath.pop_back();
        }
        const size_t lastSlash = dirPath.rfind('/');
        const std::string dictName = lastSlash == std::string::npos ? dirPath : dirPath.substr(lastSlash + 1);
        if (dictName.empty() || dictName == "." || dictName == ".." || dictName == "/") {
            return false;
        }
        const std::string tmpDirPath = dirPath + DictFileWritingUtils::TEMP_FILE_SUFFIX_FOR_WRITING_DICT_FILE;
        if (!removeOwnWorkDir(tmpDirPath, dictName, fileExtensions)) {
            return false;
        }
        if (mkdir(tmpDirPath.c_str(), DICT_DIR_MODE) != 0) {
            return false;
        }
        if (!writeFiles(tmpDirPath + "/" + dictName)) {
            FileUtils::removeDirAndFiles(tmpDirPath.c_str());
            return false;
        }
        struct stat dirStat;
        if (lstat(dirPath.c_str(), &dirStat) != 0) {
            if (errno != ENOENT) {
                return false;
            }
            // A new dictionary: nothing to exchange.
            return rename(tmpDirPath.c_str(), dirPath.c_str()) == 0;
        }
        const std::string oldDirPath = dirPath + OLD_DIR_SUFFIX;
        if (!removeOwnWorkDir(oldDirPath, dictName, fileExtensions)) {
            return false;
        }
        if (rename(dirPath.c_str(), oldDirPath.c_str()) != 0) {
            return false;
        }
        if (rename(tmpDirPath.c_str(), dirPath.c_str()) != 0) {
            // Put the old dictionary back; the complete new one stays in the working directory.
            rename(oldDirPath.c_str(), dirPath.c_str());
            return false;
        }
        // The new dictionary is in place. An old directory that cannot be removed entirely stays
        // behind and makes the next write refuse to touch it.
        FileUtils::removeDirAndFiles(oldDirPath.c_str());
        return true;
    }

    // Removes a leftover working directory of this dictionary; true also when there is none. False,
    // touching nothing, for a symbolic link, a non-directory, or a directory holding anything other
    // than "<dictName><extension>" regular files.
    static bool removeOwnWorkDir(const std::string &path, const std::string &dictName,
                                 const std::vector<std::string> &fileExtensions) {
        struct stat pathStat;
        if (lstat(path.c_str(), &pathStat) != 0) {
            return errno == ENOENT;
        }
        if (!S_ISDIR(pathStat.st_mode)) {
            // Symbolic links and files are never followed or removed.
            return false;
        }
        DIR *const dir = opendir(path.c_str());
        if (dir == nullptr) {
            return false;
        }
        bool holdsOnlyOwnFiles = true;
        while (struct dirent *const entry = readdir(dir)) {
            const std::string name(entry->d_name);
            if (name == "." || name == "..") {
                continue;
            }
            bool isOwnFileName = false;
            for (const std::string &extension : fileExtensions) {
                if (name == dictName + extension) {
                    isOwnFileName = true;
                    break;
                }
            }
            struct stat entryStat;
            const std::string entryPath = path + "/" + name;
            if (!isOwnFileName || lstat(entryPath.c_str(), &entryStat) != 0 || !S_ISREG(entryStat.st_mode)) {
                holdsOnlyOwnFiles = false;
                break;
            }
        }
        closedir(dir);
        return holdsOnlyOwnFiles && FileUtils::removeDirAndFiles(path.c_str());
    }

  private:
    static constexpr const char *OLD_DIR_SUFFIX = ".old";
};

}  // namespace vocabrix
