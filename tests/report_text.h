// report_text.h -- small helpers for comparing the programs' reports.
#ifndef REPORT_TEXT_H
#define REPORT_TEXT_H

#include <string>

// The text with every "-nan" written as "nan". The sign of a NaN is whatever the
// processor gives the result of an invalid operation (0 x inf, inf / inf) and means
// nothing, so tests compare reports without it.
inline std::string withoutNanSigns(std::string text) {
    for (std::size_t at = text.find("-nan"); at != std::string::npos; at = text.find("-nan", at)) {
        text.erase(at, 1);
    }
    return text;
}

#endif  // REPORT_TEXT_H
