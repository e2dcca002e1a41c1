// line_ends.h -- how a line end is stored in a file that standard output was redirected
// to: "\n", or "\r\n" on Windows, whose C runtime writes a text-mode stream that way.
#ifndef LINE_ENDS_H
#define LINE_ENDS_H

#include <string>

#ifdef _WIN32
inline const std::string STORED_LINE_END = "\r\n";
#else
inline const std::string STORED_LINE_END = "\n";
#endif

// The text with each "\n" stored as the platform stores it: what a user finds in a file.
inline std::string withStoredLineEnds(const std::string& text) {
    std::string stored;
    for (const char c : text) {
        stored += c == '\n' ? STORED_LINE_END : std::string(1, c);
    }
    return stored;
}

// The text with stored line ends turned back into "\n", so that one expected text serves
// every platform. Off Windows the text comes back unchanged: there a "\r" is always a byte
// the code wrote on purpose.
inline std::string withNewlineLineEnds(const std::string& text) {
    if (STORED_LINE_END == "\n") {
        return text;
    }
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, STORED_LINE_END.size(), STORED_LINE_END) == 0) {
            at += STORED_LINE_END.size() - 1;
            plain += '\n';
        } else {
            plain += text[at];
        }
    }
    return plain;
}

#endif  // LINE_ENDS_H
