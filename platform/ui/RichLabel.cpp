/*
 * Keeps the runs of a label's text beside a copy of that text, and builds the plain text and the
 * run colours from them.
 */
#include "platform/ui/RichLabel.h"

namespace platform {

const std::vector<RichTextRun>& RichLabel::Runs() const {
    // Text is a public field that can change unannounced, so it is compared with the copy on each
    // call.
    if (!_parsed || _parsedText != Text) {
        RichText::Parse(Text, _runs);
        _parsedText = Text;
        _parsed = true;
    }
    return _runs;
}

std::string RichLabel::PlainText() const {
    std::string out;
    for (const RichTextRun& run : Runs()) out += run.Text;
    return out;
}

platform::Color RichLabel::RunColor(const RichTextRun& run) const {
    if (!run.HasColor) return Color;
    return run.Color.WithAlpha(run.Color.a * Color.a);
}

}  // namespace platform
