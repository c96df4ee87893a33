// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

// Editing the "programs:" list of an XScreenSaver settings file
// (~/.xscreensaver) as text: each hack is one entry ending in "\n", and the
// list goes on over lines that end in a backslash. Entries are kept exactly
// as they were written; only the hacks' own entries are added or taken out.

struct HackEntry {
    std::string program;   // "lumora-aquarium"
    std::string listName;  // "Lumora: Aquarium"
    std::string options;   // " -count 20", or empty
};

struct ProgramsEdit {
    std::string text;     // the whole new file
    int added = 0;        // entries written
    int alreadyListed = 0;  // hacks that had an entry, left as the user has it
    int removed = 0;
};

// Adds an entry for each hack the list lacks, at its end, in the stock form
//   GL: "Lumora: Aquarium"  lumora-aquarium --root \n
// A hack already listed (even switched off, or with options of the user's)
// keeps its entry. userFile is the file's text ("" when there is none);
// when it has no list, the list of systemDefaults (the daemon's own defaults
// file, "*programs:") is taken first, so the stock hacks stay listed.
ProgramsEdit addHackEntries(const std::string& userFile, const std::string& systemDefaults,
                            const std::vector<HackEntry>& hacks);

// Takes out every entry that starts one of these programs; nothing else.
ProgramsEdit removeHackEntries(const std::string& userFile, const std::vector<std::string>& programs);

// The program an entry starts ("lumora-aquarium" for
// `- GL: "Lumora: Aquarium" /usr/libexec/xscreensaver/lumora-aquarium --root`),
// its folder left off; empty when the entry starts none.
std::string entryProgram(const std::string& entry);

// A value as one word of the command line the daemon runs through the shell:
// as it is when it is plain, else in single quotes.
std::string shellWord(const std::string& value);
