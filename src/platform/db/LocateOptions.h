#pragma once

namespace norva::db {

// How Dataset::locate compares texts.
struct LocateOptions
{
    bool caseInsensitive = false; // letters A-Z only; accented letters compare as they are
    bool partialKey = false;      // a text matches when it starts with the value searched
};

} // namespace norva::db
