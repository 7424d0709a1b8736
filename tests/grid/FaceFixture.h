#pragma once
// A grid controller over a grid of its own, on a new database: the record
// fixture, a vaSpread widget and a clsSpdFace bound to it. The user's edit
// of a cell is the grid's Change after the new text: type().

#include "grid/clsSpdFace.h"
#include "grid/vaSpread.h"
#include "tests/records/RecordFixture.h"

#include <memory>

class FaceTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // The open orders the tests' other costs belong to.
        exec(QStringLiteral("Insert Into tb_Work_Main (ID, strWorkNumb, intStatus) Values (8, 'RO2026120008', 20), "
                            "(9, 'RO2026120009', 20), (10, 'RO2026120010', 20)"));
        fresh();
    }
    void TearDown() override
    {
        face.reset();
        spd.reset();
        RecordTest::TearDown();
    }

    // A new controller over a new grid.
    void fresh()
    {
        face.reset();
        spd = std::make_unique<vaSpread>();
        face = std::make_unique<grid::clsSpdFace>();
        face->Face_AttachSpd(spd.get());
    }

    clsSpread& wrapper() { return face->clsSpread(); }
    grid::SpreadModel& model() { return spd->model(); }
    QString text(int row, int col) { return model().text(row, col); }

    // What the user's edit leaves: the new text, then the grid's Change.
    void type(int row, int col, const QString& value)
    {
        wrapper().SetText(row, col, value);
        emit spd->Change(col, row);
    }
    // The cursor on a cell, as the user's click leaves it.
    void gotoCell(int row, int col) { wrapper().GotoCell(row, col); }

    std::unique_ptr<vaSpread> spd;
    std::unique_ptr<grid::clsSpdFace> face;
};
