#pragma once

namespace nimbral {

// The user interface in the system's language (QLocale::system(), which reads LC_ALL, LC_MESSAGES,
// LANG and LANGUAGE itself, so no generated system locale is needed).
class Translations {
public:
    // Installs the program's translation and Qt's own for that language on the running
    // application; English, the source language, and languages without a translation need none.
    static void install();
};

} // namespace nimbral
