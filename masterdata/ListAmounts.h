#pragma once
// Amounts in the lists read from a SELECT (the pick lists, the dictionary
// lists): a column whose field holds money is a number column with two
// decimals, as the documents show amounts, so that 370 reads 370.00 and
// 250.8 reads 250.80, and sorts by its value. Which field is an amount is
// told by its name alone, so every list whose statement names one gets it.

#include <QString>
#include <QStringList>

class clsSpread;

namespace masterdata {

// The names of the fields a SELECT lists, in order: an alias, else the
// column without its table; an expression or * gives an empty name.
QStringList SelectFields(const QString& select);

// True for a field that holds money: the currency fields (cur…) but the
// tax rate, and the settlement's sums kept as numbers (dblSettSum,
// dblWillPay, dblPayed).
bool IsAmountField(const QString& field);

// The SELECT's fields lie in the grid from firstCol on: each amount among
// them becomes a number column of two decimals.
void ShowAmounts(clsSpread& spread, const QString& select, int firstCol = 1);

} // namespace masterdata
