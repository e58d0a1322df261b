#pragma once
// A text element with <b>, <i>, <color> and <size> tags (see RichText), drawn in styled runs. The runs are parsed
// when first asked for after the text changed. A run's colour keeps its tag's red, green and blue but takes the
// label's alpha into its own, so fading the label fades coloured words too.

#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/TextGraphic.h"

namespace platform {

class RichLabel : public TextGraphic {
public:
    std::string TypeName() const override { return "RichLabel"; }

    const std::vector<RichTextRun>& Runs() const override;
    // The text without its understood tags.
    std::string PlainText() const;
    // How a run is drawn before the opacity groups: its tag colour with alpha times the label's, or Color.
    platform::Color RunColor(const RichTextRun& run) const;

private:
    mutable std::string _parsedText;
    mutable std::vector<RichTextRun> _runs;
    mutable bool _parsed = false;
};

}  // namespace platform
