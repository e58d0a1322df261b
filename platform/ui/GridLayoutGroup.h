#pragma once
// Children in cells of one size, filling rows left to right and then down: as many columns as fit the width, or
// a fixed number of columns or rows.

#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize{100.0f, 100.0f};   ///< canvas units of every child
    Vector2 Spacing{0.0f, 0.0f};        ///< between columns (x) and rows (y)
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;            ///< columns or rows for the fixed constraints (at least 1)

    std::string TypeName() const override { return "GridLayoutGroup"; }

    void ApplyLayout() override;
    Vector2 PreferredSize() override;
    // Columns the current children and width give.
    int Columns();

private:
    int ColumnsFor(int count) const;
};

}  // namespace platform
