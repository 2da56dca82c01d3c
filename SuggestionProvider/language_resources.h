// The languages of the keyboard's engine and each one's resources in the framework's bundle: its
// dictionary and the key descriptions its proximity models are built from. The one table the bridge,
// the suggestion provider and the command-line host read.
#pragma once

#include <string>

struct LanguageResources {
    // The "Language" setting's value.
    const char *code;
    // The dictionary's resource name (extension "dic").
    const char *dictionary;
    // Every key description whose file name contains this serves the language.
    const char *descriptionPattern;
    // The descriptions of the lower-case and the upper-case letter page (extension "json"), for models
    // built from key rectangles measured by the host.
    const char *lowerCaseDescription;
    const char *upperCaseDescription;
};

// The entry of exactly this code, or null.
const LanguageResources *findLanguage(const std::string &code);
// The resources a setting of `code` reads: only "en" is English, any other code reads the Arabic
// resources, as the keyboard always has.
const LanguageResources &languageResources(const std::string &code);
