#pragma once
// A modal window that nobody answers would keep its test waiting for ever. The test programs therefore
// fail the test at once, with the window's title, and close the window, unless a script of the test
// answers windows itself: while one of these lives, the test says that it does.

namespace orvand {

class AnsweringWindows {
public:
    AnsweringWindows() { ++count(); }
    ~AnsweringWindows() { --count(); }
    AnsweringWindows(const AnsweringWindows&) = delete;
    AnsweringWindows& operator=(const AnsweringWindows&) = delete;

    static bool anyone() { return count() > 0; }

private:
    static int& count()
    {
        static int answering = 0;
        return answering;
    }
};

} // namespace orvand
