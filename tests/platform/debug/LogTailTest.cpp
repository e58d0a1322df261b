// The log tail keeps the last lines in the order written, with their levels, and cuts a long line at a letter.

#include "platform/debug/LogTail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Log;
using platform::LogLevel;
using platform::LogTail;

namespace {

std::vector<std::string> Lines(const LogTail& tail, std::vector<LogLevel>* levels = nullptr) {
    std::vector<std::string> out;
    tail.ForEachLine([&](LogLevel level, std::string_view text) {
        out.emplace_back(text);
        if (levels) levels->push_back(level);
    });
    return out;
}

class LogTailTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetPrintEnabled(false); }
    void TearDown() override { Log::SetPrintEnabled(true); }
};

}  // namespace

TEST_F(LogTailTest, KeepsTheLastLinesOldestFirstWithTheirLevels) {
    LogTail tail;
    Log::Warning("first");
    Log::Error("second");
    std::vector<LogLevel> levels;
    EXPECT_EQ(Lines(tail, &levels), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(levels, (std::vector<LogLevel>{LogLevel::Warning, LogLevel::Error}));

    const size_t total = LogTail::MaxLines + 5;
    for (size_t i = 0; i < total; ++i) Log::Info("line " + std::to_string(i));
    const std::vector<std::string> kept = Lines(tail);
    ASSERT_EQ(kept.size(), LogTail::MaxLines);
    // The oldest kept line is the one MaxLines before the end.
    EXPECT_EQ(kept.front(), "line " + std::to_string(total - LogTail::MaxLines));
    EXPECT_EQ(kept.back(), "line " + std::to_string(total - 1));
    EXPECT_EQ(tail.Written(), total + 2);
}

TEST_F(LogTailTest, ALongLineIsCutAtALetterBoundaryAndLinesAfterTheTailGoesAreNotHeard) {
    {
        LogTail tail;
        // One byte short of the slot, then a two-byte letter that would straddle its end.
        Log::Info(std::string(LogTail::MaxLineBytes - 1, 'a') + "\xC3\xA7" + "tail");
        const std::vector<std::string> kept = Lines(tail);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0], std::string(LogTail::MaxLineBytes - 1, 'a'));
    }
    // The tail is gone; writing must not reach it.
    Log::Info("after");
    LogTail next;
    EXPECT_EQ(next.Written(), 0u);
}
