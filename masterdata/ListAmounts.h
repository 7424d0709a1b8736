#pragma once
// Amounts in the lists read from a SELECT (the pick lists, the dictionary
// lists, the stock set-up): a column whose field holds money is a
// right-aligned number column, as the documents show money: an amount with
// two decimals, so that 370 reads 370.00 and 250.8 reads 250.80, a unit
// price with four, so that 10.003 reads 10.0030 and not 10.00; it sorts by
// its value. Which field is which is told by its name alone, so every list
// whose statement names one gets it.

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

// The decimals a money field shows: 4 for a unit price (a cur… field named
// for a price: curPrice, curPricIn, curCostPric, curTimePrice, ...), 2 for
// any other amount; 0 for a field that holds no money.
int AmountDecimals(const QString& field);

// The SELECT's fields lie in the grid from firstCol on: each amount among
// them becomes a right-aligned number column of its decimals, and so does
// each count of hours (dbl…Time) at two.
void ShowAmounts(clsSpread& spread, const QString& select, int firstCol = 1);

} // namespace masterdata
