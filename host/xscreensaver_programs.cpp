// SPDX-License-Identifier: MIT
#include "xscreensaver_programs.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {
// Edits an XScreenSaver settings text by cutting it into the lines before the "programs:" list,
// the list's entries and the lines after it, changing the entries, and joining everything again.
// parse fills this struct and render writes it back; addHackEntries and removeHackEntries do their
// work on the entries in between. Entries hold their physical lines as read, and backslashes are
// put right only in render, so entries can be added or dropped without care for which one comes
// last. Entries are matched by the program name that entryProgram finds, not by their listed
// title.
struct Lines {
    std::vector<std::string> before, after;  // the file around the list
    std::string header;                      // "programs:" and whatever else its line holds
    std::vector<std::vector<std::string>> entries;  // each entry's lines, as written
    bool found = false;
};

// Blanks are stripped on both sides of the backslash, so "foo \n \" gives "foo \n". At most one
// backslash goes, and the one inside a final "\n" stays because the line then ends in n.
std::string withoutContinuation(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!line.empty() && line.back() == '\\') line.pop_back();
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line;
}

// The list goes on after a line that ends in a backslash ("\n" ends in n).
bool endsWithContinuation(const std::string& line) {
    const std::size_t end = line.find_last_not_of(" \t");
    return end != std::string::npos && line[end] == '\\';
}

// True when a physical line ends an entry: it ends in "\n", but for the
// continuation backslash.
bool endsEntry(const std::string& line) {
    const std::string t = withoutContinuation(line);
    return t.size() >= 2 && t.compare(t.size() - 2, 2, "\\n") == 0;
}

// getline drops the line ends and makes no extra line after a final newline, so render can put one
// "\n" after each line without the file growing.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The defaults file writes "*programs:", the user's file "programs:". After the star i may equal
// the line's length, which compare accepts as an empty match, so a lone "*" is simply no match.
bool isProgramsLine(const std::string& line, bool systemFile) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    if (systemFile) {
        if (line[i] != '*') return false;
        ++i;
    }
    return line.compare(i, 9, "programs:") == 0;
}

// Without a list the whole text ends up in before and found stays false. A list ends at the first
// line without a continuation, at a blank line or at the end of the text.
Lines parse(const std::string& text, bool systemFile) {
    Lines out;
    std::vector<std::string> lines = splitLines(text);
    std::size_t i = 0;
    for (; i < lines.size() && !isProgramsLine(lines[i], systemFile); ++i) out.before.push_back(lines[i]);
    if (i == lines.size()) return out;
    out.found = true;
    std::string header = lines[i];
    if (systemFile) header.erase(header.find('*'), 1);
    // Taken from the untouched header, since the text cut out below has lost its backslash.
    bool more = endsWithContinuation(header);
    // An entry may begin on the header's own line; it is then moved to a line of its own.
    out.header = header;
    std::vector<std::string> current;
    const std::string rest = withoutContinuation(header.substr(header.find(':') + 1));
    // For "programs: foo --root \n\" the header becomes "programs:" and "  foo --root \n" the
    // first entry. For the usual "programs: \" nothing is left here and the header stays as
    // written.
    if (rest.find_first_not_of(" \t") != std::string::npos) {
        out.header = "programs:";
        current.push_back("  " + rest.substr(rest.find_first_not_of(" \t")));
        if (endsEntry(current.back())) {
            out.entries.push_back(current);
            current.clear();
        }
    }
    ++i;
    for (; more && i < lines.size(); ++i) {
        // A blank line ends a list whose last line still went on.
        if (lines[i].find_first_not_of(" \t") == std::string::npos) break;
        current.push_back(lines[i]);
        more = endsWithContinuation(lines[i]);
        // An entry may span several lines, which gather in current until one ends in "\n". The
        // list's last line closes its entry even without that mark.
        if (endsEntry(lines[i]) || !more) {
            out.entries.push_back(current);
            current.clear();
        }
    }
    // Keeps an entry cut short by a blank line or the end of the text. The blank line itself was
    // not consumed, so it goes to after.
    if (!current.empty()) out.entries.push_back(current);
    for (; i < lines.size(); ++i) out.after.push_back(lines[i]);
    return out;
}

// Every line of the list but its last goes on to the next: lines that do
// already are written as they were.
std::string continued(const std::string& line, bool last) {
    if (last) return withoutContinuation(line);
    if (endsWithContinuation(line)) return line;
    return withoutContinuation(line) + " \\";
}

std::string render(const Lines& lines) {
    std::ostringstream out;
    for (const std::string& l : lines.before) out << l << "\n";
    if (lines.found) {
        // An emptied list leaves a header without a backslash; with one, the first line of after
        // would be read as part of the list.
        out << continued(lines.header, lines.entries.empty()) << "\n";
        for (std::size_t e = 0; e < lines.entries.size(); ++e) {
            const auto& entry = lines.entries[e];
            for (std::size_t k = 0; k < entry.size(); ++k)
                out << continued(entry[k], e + 1 == lines.entries.size() && k + 1 == entry.size()) << "\n";
        }
    }
    for (const std::string& l : lines.after) out << l << "\n";
    return out.str();
}

// Joins an entry's lines with spaces, so that a command standing on the second line of an entry is
// found too.
std::string entryText(const std::vector<std::string>& entry) {
    std::string text;
    for (const std::string& l : entry) text += withoutContinuation(l) + " ";
    return text;
}
}  // namespace

// Steps over the parts of an entry from left to right: the "-" of a switched-off hack, a visual
// name, a quoted title, then the command up to a blank or backslash. With `- GL: "Lumora:
// Aquarium" /usr/x/lumora-aquarium --root` i moves from "-" to "GL:", to the quote, to "/usr", and
// the text after the last slash is returned.
std::string entryProgram(const std::string& entry) {
    std::size_t i = entry.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    if (entry[i] == '-') i = entry.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos) return {};
    // A visual name ("GL:", "default-n:") before the command.
    std::size_t word = entry.find_first_of(" \t\"", i);
    if (word != std::string::npos && word > i && entry[word - 1] == ':') i = entry.find_first_not_of(" \t", word);
    if (i == std::string::npos) return {};
    if (entry[i] == '"') {
        std::size_t close = entry.find('"', i + 1);
        if (close == std::string::npos) return {};
        i = entry.find_first_not_of(" \t", close + 1);
        if (i == std::string::npos) return {};
    }
    // Stopping at a backslash keeps the end mark out of the name: "foo\n" gives "foo", and an
    // entry of just "\n" gives an empty name.
    std::size_t end = entry.find_first_of(" \t\\", i);
    std::string command = entry.substr(i, end == std::string::npos ? std::string::npos : end - i);
    const std::size_t slash = command.rfind('/');
    return slash == std::string::npos ? command : command.substr(slash + 1);
}

std::string shellWord(const std::string& value) {
    // An empty value is not plain: it must come out as '' or the shell would drop the word. The
    // cast is needed because isalnum is undefined for negative char values.
    const bool plain = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == '+';
    });
    if (plain) return value;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
    // added and the quoting opened again: it's becomes 'it'\''s'.
    for (char c : value) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ProgramsEdit addHackEntries(const std::string& userFile, const std::string& systemDefaults,
                            const std::vector<HackEntry>& hacks) {
    Lines lines = parse(userFile, false);
    // The whole user text is in lines.before here, so setting found makes render write the new
    // list after it.
    if (!lines.found) {
        Lines system = parse(systemDefaults, true);
        lines.found = true;
        lines.header = "programs:";
        lines.entries = system.entries;
    }
    ProgramsEdit edit;
    for (const HackEntry& hack : hacks) {
        // Searches the entries added by earlier turns of this loop as well, so a hack given twice
        // is added once and then counted as already listed.
        const bool listed = std::any_of(lines.entries.begin(), lines.entries.end(), [&](const auto& entry) {
            return entryProgram(entryText(entry)) == hack.program;
        });
        if (listed) {
            ++edit.alreadyListed;
            continue;
        }
        // The options follow --root directly and must bring their own leading space. " -count 20"
        // gives `lumora-aquarium --root -count 20 \n`, where the final \n is a backslash and an n,
        // not a line break.
        lines.entries.push_back({"  GL: \"" + hack.listName + "\"  " + hack.program + " --root" + hack.options +
                                 " \\n"});
        ++edit.added;
    }
    edit.text = render(lines);
    return edit;
}

ProgramsEdit removeHackEntries(const std::string& userFile, const std::vector<std::string>& programs) {
    ProgramsEdit edit;
    Lines lines = parse(userFile, false);
    if (!lines.found) {
        edit.text = userFile;
        return edit;
    }
    auto& entries = lines.entries;
    const std::size_t before = entries.size();
    // Drops whole entries with all their lines, including several that start the same program. If
    // the last one goes, render takes the backslash off the entry that is now last.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const auto& entry) {
                                     const std::string program = entryProgram(entryText(entry));
                                     return std::find(programs.begin(), programs.end(), program) != programs.end();
                                 }),
                  entries.end());
    edit.removed = static_cast<int>(before - entries.size());
    // With nothing removed the input is returned byte for byte; rendering could still change it,
    // for instance by adding a missing final newline.
    edit.text = edit.removed ? render(lines) : userFile;
    return edit;
}
