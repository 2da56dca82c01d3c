// The engine's file and path helpers: file size, directory existence, removal of a dictionary
// directory, and building and cutting paths.
//
// Paths are 0-terminated byte strings. Every buffer-size argument counts bytes including the
// terminating 0. The helpers that build a path (getFilePath, getFilePathWithSuffix) cut the result
// to the buffer size, so callers size the buffer with the matching *BufSize helper first; the ones
// that cut a path report a result that does not fit by writing nothing or returning false.
#pragma once

namespace vocabrix {

class FileUtils {
  public:
    FileUtils() = delete;

    // Size of the file in bytes; -1 when it cannot be opened or its status read, and for a file of
    // 2 GiB or more, whose size does not fit the engine's 32-bit sizes.
    static int getFileSize(const char *const filePath);

    // True when the directory can be opened for listing.
    static bool existsDir(const char *const dirPath);

    // Removes the files of a dictionary directory and then the directory itself; true when the
    // directory is gone (also when it never existed). Subdirectories are not entered, so a directory
    // holding one is never removed. Retries the whole removal up to 5 times.
    static bool removeDirAndFiles(const char *const dirPath);
    static bool removeDirAndFiles(const char *const dirPath, const int maxTries);

    // strlen(dirPath) + 1 + strlen(fileName) + 1.
    static int getFilePathBufSize(const char *const dirPath, const char *const fileName);
    // Writes "dirPath/fileName", cut to outPathBufSize.
    static void getFilePath(const char *const dirPath, const char *const fileName, const int outPathBufSize,
                            char *const outPath);

    // strlen(filePath) + strlen(suffix) + 1.
    static int getFilePathWithSuffixBufSize(const char *const filePath, const char *const suffix);
    // Writes filePath directly followed by suffix, cut to outPathBufSize.
    static void getFilePathWithSuffix(const char *const filePath, const char *const suffix,
                                      const int outPathBufSize, char *const outPath);

    // Writes filePath without its trailing suffix and returns true; returns false and writes nothing
    // when the path does not end with the suffix, is not longer than it, or the rest does not fit.
    static bool getFilePathWithoutSuffix(const char *const filePath, const char *const suffix,
                                         const int outDirPathBufSize, char *const outDirPath);

    // Writes the part of filePath before its last '/'; nothing when there is no '/' or it does not fit.
    static void getDirPath(const char *const filePath, const int outDirPathBufSize, char *const outDirPath);

    // Writes the last component of the path as the platform's basename() gives it; nothing when it
    // does not fit.
    static void getBasename(const char *const filePath, const int outNameBufSize, char *const outName);

  private:
    static const int DEFAULT_MAX_TRIES_TO_REMOVE_DIR;
};

}  // namespace vocabrix
