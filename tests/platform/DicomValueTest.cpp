/*
 * Runs sameValue over a table of value pairs, each with the representation code that decides how
 * the two texts are read. Numbers, dates, times, names and plain text each bring their own rules
 * for padding, case and spelling.
 */
#include "platform/dicom/DicomValue.h"

#include <gtest/gtest.h>

namespace orvand {
namespace {

struct ValueCase {
    const char* vr;
    const char* one;
    const char* other;
    bool same;
};

TEST(DicomValue, ValuesAreAlikeWhenTheyMeanTheSameUnderTheirRepresentation)
{
    // A backslash parts the values of one element, so "1.5\\2.00" is compared with "1.50\\2" value
    // by value. A missing time part isn't zero: "1020" differs from "102030", while an empty
    // fraction such as ".000" counts for nothing.
    const ValueCase cases[] = {
        {"DS", "1.50", "1.5", true},
        {"DS", " +1.5E0 ", "1.5", true},
        {"DS", "1.5\\2.00", "1.50\\2", true},
        {"DS", "1.5", "1.05", false},
        {"IS", "0012", "12", true},
        {"IS", "+12 ", "12", true},
        {"IS", "12", "21", false},
        {"PN", "Doe^John^^^", "Doe^John", true},
        {"PN", "Doe^John^^^=", "Doe^ John", true},
        {"PN", "Doe^John", "Doe^Jon", false},
        {"PN", "Doe^John", "doe^john", false},
        {"DA", "2024.05.06", "20240506", true},
        {"DA", "20240506", "20240507", false},
        {"TM", "10:20:30", "102030", true},
        {"TM", "102030.500000", "102030.5", true},
        {"TM", "102030.000", "102030", true},
        {"TM", "1020", "102030", false},
        {"DT", "20240506102030.500000+0100", "20240506102030.5+0100", true},
        {"DT", "20240506102030+0100", "20240506102030+0200", false},
        {"CS", "ortho ", "ORTHO", true},
        {"LO", " Bitewing  ", "Bitewing", true},
        {"LO", "Bitewing", "bitewing", false},
        {"LT", "  indented", "indented", false},
        {"LT", "text   ", "text", true},
        {"UI", "1.2.3 ", "1.2.3", true},
        {"SH", "", " ", true},
    };
    for (const auto& [vr, one, other, same] : cases) {
        SCOPED_TRACE(std::string(vr) + " '" + one + "' '" + other + "'");
        EXPECT_EQ(sameValue(vr, one, other), same);
        // Asked the other way round too, since likeness mustn't depend on argument order.
        EXPECT_EQ(sameValue(vr, other, one), same);
    }
}

} // namespace
} // namespace orvand
