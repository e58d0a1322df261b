/*
 * Derives a column count from the constraint, then gives each child the column and row that its
 * index divides into. The size reported as preferred and the placing pass start from the same
 * count, so the aligned block and the cells agree. Leftover room is clamped at zero, so cells that
 * don't fit run on past the right or bottom edge.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

int GridLayoutGroup::ColumnsFor(int count) const {
    const int fixed = std::max(1, ConstraintCount);
    if (Constraint == GridConstraint::FixedColumnCount) return fixed;
    // Rounds up, so the row count is a ceiling: 7 children in 3 rows give 3 columns, while 4
    // children give 2 columns and fill just 2 rows.
    if (Constraint == GridConstraint::FixedRowCount) return std::max(1, (count + fixed - 1) / fixed);
    const float width = OwnSize().x - Padding.Left - Padding.Right;
    // Width 320 without padding, cells of 100 and spacing 10 give floor(330 / 110) = 3 columns.
    const float cell = CellSize.x + Spacing.x;
    // As many as fit, the last one needing no spacing after it.
    return cell > 0.0f ? std::max(1, static_cast<int>(std::floor((width + Spacing.x) / cell))) : 1;
}

int GridLayoutGroup::Columns() { return ColumnsFor(static_cast<int>(Children().size())); }

Vector2 GridLayoutGroup::PreferredSize() {
    const int count = static_cast<int>(Children().size());
    // Columns that would stay empty don't count toward the size, so 2 children where 5 fit are
    // aligned as a block of 2.
    const int columns = std::min(ColumnsFor(count), std::max(count, 1));
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    auto span = [](int n, float cell, float gap) {
        return n > 0 ? static_cast<float>(n) * cell + static_cast<float>(n - 1) * gap : 0.0f;
    };
    return {Padding.Left + Padding.Right + span(count > 0 ? columns : 0, CellSize.x, Spacing.x),
            Padding.Top + Padding.Bottom + span(rows, CellSize.y, Spacing.y)};
}

void GridLayoutGroup::ApplyLayout() {
    const Vector2 own = OwnSize();
    const Vector2 inner(own.x - Padding.Left - Padding.Right, own.y - Padding.Top - Padding.Bottom);
    const Vector2 preferred = PreferredSize();
    const Vector2 block(preferred.x - Padding.Left - Padding.Right, preferred.y - Padding.Top - Padding.Bottom);
    const Vector2 align = AlignmentFractions();
    const Vector2 start(std::max(0.0f, inner.x - block.x) * align.x, std::max(0.0f, inner.y - block.y) * align.y);
    const auto& children = Children();
    const int columns = ColumnsFor(static_cast<int>(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const Vector2 corner(start.x + static_cast<float>(column) * (CellSize.x + Spacing.x),
                             start.y + static_cast<float>(row) * (CellSize.y + Spacing.y));
        Place(*children[i], corner, CellSize);
    }
}

}  // namespace platform
