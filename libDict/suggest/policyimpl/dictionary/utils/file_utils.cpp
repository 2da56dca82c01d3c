/*
 * Wraps the POSIX file calls and the string work on paths that saving and opening a dictionary
 * need. Path building is a two-step affair: a size helper computes the bytes required, the caller
 * allocates them, and the matching writer fills them in, as the directory removal here does for
 * its entries. The functions share no state, and failures come back as a return value or an
 * untouched output buffer. The size helpers and the path cutters take strlen of their arguments
 * without a null check, so their callers must pass real strings.
 */
#include "libDict/suggest/policyimpl/dictionary/utils/file_utils.h"

#include <dirent.h>
#include <fcntl.h>
#include <libgen.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vocabrix {

const int FileUtils::DEFAULT_MAX_TRIES_TO_REMOVE_DIR = 5;

int FileUtils::getFileSize(const char *const filePath) {
    if (!filePath) {
        return -1;
    }
    // The size is taken from an opened descriptor, so a file that exists but cannot be read also
    // gives -1. An empty file gives 0.
    const int fd = open(filePath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat statBuf;
    if (fstat(fd, &statBuf) != 0) {
        close(fd);
        return -1;
    }
    close(fd);
    // Positions and sizes are 32-bit everywhere in the engine; a larger file cannot be addressed.
    if (statBuf.st_size < 0 || statBuf.st_size > INT_MAX) {
        return -1;
    }
    return static_cast<int>(statBuf.st_size);
}

bool FileUtils::existsDir(const char *const dirPath) {
    if (!dirPath) {
        return false;
    }
    DIR *const dir = opendir(dirPath);
    if (!dir) {
        return false;
    }
    closedir(dir);
    return true;
}

bool FileUtils::removeDirAndFiles(const char *const dirPath) {
    return removeDirAndFiles(dirPath, DEFAULT_MAX_TRIES_TO_REMOVE_DIR);
}

namespace {

// Decides whether an entry is left alone. Symbolic links are not directories here: lstat looks at
// the link itself, so a link to a directory is removed as a file and its target stays.
bool isDirectoryEntry(const struct dirent *const entry, const char *const entryPath) {
    if (entry->d_type == DT_DIR) {
        return true;
    }
    if (entry->d_type != DT_UNKNOWN) {
        return false;
    }
    // Some file systems do not fill in the entry type; ask the file itself.
    struct stat statBuf;
    return lstat(entryPath, &statBuf) == 0 && S_ISDIR(statBuf.st_mode);
}

}  // namespace

// Deletes the files in one pass, then the directory. A file that cannot be removed ends the call
// at once; only a failing removal of the directory itself starts another pass.
bool FileUtils::removeDirAndFiles(const char *const dirPath, const int maxTries) {
    if (!dirPath) {
        return false;
    }
    DIR *const dir = opendir(dirPath);
    if (!dir) {
        // Nothing to remove.
        return true;
    }
    struct dirent *entry;
    while ((entry = readdir(dir)) != nullptr) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        const int filePathBufSize = getFilePathBufSize(dirPath, entry->d_name);
        std::vector<char> filePath(static_cast<size_t>(filePathBufSize));
        getFilePath(dirPath, entry->d_name, filePathBufSize, filePath.data());
        // Skipping a subdirectory leaves the directory non-empty, so the final remove fails on
        // each pass and the result is false.
        if (isDirectoryEntry(entry, filePath.data())) {
            continue;
        }
        if (remove(filePath.data()) != 0) {
            closedir(dir);
            return false;
        }
    }
    closedir(dir);
    if (remove(dirPath) != 0) {
        // A new pass lists the directory again and so catches files added since the last listing.
        // With maxTries 5 there are at most 6 passes: the first and 5 more.
        if (maxTries > 0) {
            return removeDirAndFiles(dirPath, maxTries - 1);
        }
        return false;
    }
    return true;
}

// For "/d" and "a.b" this is 2 + 1 + 3 + 1 = 7 bytes.
int FileUtils::getFilePathBufSize(const char *const dirPath, const char *const fileName) {
    return static_cast<int>(strlen(dirPath) + 1 /* '/' */ + strlen(fileName) + 1 /* terminator */);
}

void FileUtils::getFilePath(const char *const dirPath, const char *const fileName, const int outPathBufSize,
                            char *const outPath) {
    if (outPathBufSize <= 0 || !outPath) {
        return;
    }
    snprintf(outPath, static_cast<size_t>(outPathBufSize), "%s/%s", dirPath, fileName);
}

int FileUtils::getFilePathWithSuffixBufSize(const char *const filePath, const char *const suffix) {
    return static_cast<int>(strlen(filePath) + strlen(suffix) + 1 /* terminator */);
}

void FileUtils::getFilePathWithSuffix(const char *const filePath, const char *const suffix,
                                      const int outPathBufSize, char *const outPath) {
    if (outPathBufSize <= 0 || !outPath) {
        return;
    }
    snprintf(outPath, static_cast<size_t>(outPathBufSize), "%s%s", filePath, suffix);
}

// With "/d/x.header" and ".header", 11 - 7 leaves 4 bytes, "/d/x", and the buffer must hold at
// least 5. The checks all come before the copy, so a false result leaves the output as it was.
bool FileUtils::getFilePathWithoutSuffix(const char *const filePath, const char *const suffix,
                                         const int outDirPathBufSize, char *const outDirPath) {
    const size_t filePathLength = strlen(filePath);
    const size_t suffixLength = strlen(suffix);
    // Also keeps the subtraction below from wrapping around, and refuses a path that is nothing
    // but the suffix.
    if (filePathLength <= suffixLength) {
        return false;
    }
    const size_t keptLength = filePathLength - suffixLength;
    if (outDirPathBufSize <= 0 || static_cast<size_t>(outDirPathBufSize) <= keptLength) {
        return false;
    }
    if (strncmp(filePath + keptLength, suffix, suffixLength) != 0) {
        return false;
    }
    memcpy(outDirPath, filePath, keptLength);
    outDirPath[keptLength] = '\0';
    return true;
}

// Searches from the end: "/a/b" gives "/a", "/b" gives an empty string, and "/a/b/" gives "/a/b".
// The output is not touched when there is no result, so callers should initialise it.
void FileUtils::getDirPath(const char *const filePath, const int outDirPathBufSize, char *const outDirPath) {
    // i runs one ahead of the index because size_t is unsigned and could never fall below 0.
    for (size_t i = strlen(filePath); i > 0; --i) {
        const size_t slashIndex = i - 1;
        if (filePath[slashIndex] != '/') {
            continue;
        }
        if (outDirPathBufSize > 0 && slashIndex < static_cast<size_t>(outDirPathBufSize)) {
            memcpy(outDirPath, filePath, slashIndex);
            outDirPath[slashIndex] = '\0';
        }
        return;
    }
}

void FileUtils::getBasename(const char *const filePath, const int outNameBufSize, char *const outName) {
    // basename() may modify its argument, so it works on a copy.
    std::vector<char> filePathCopy(filePath, filePath + strlen(filePath) + 1);
    const char *const baseName = basename(filePathCopy.data());
    const size_t baseNameLength = strlen(baseName);
    if (outNameBufSize > 0 && baseNameLength < static_cast<size_t>(outNameBufSize)) {
        // The result of basename() may point into filePathCopy, so it is copied out, terminator
        // included, before the vector is destroyed.
        memcpy(outName, baseName, baseNameLength + 1);
    }
}

}  // namespace vocabrix
