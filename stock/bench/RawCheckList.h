#pragma once
// The raw side of the stock-take list, shared by the stock benchmarks:
// the list's statement stepped on the engine, every row copied out as the
// program's record set would hold it.

#include "tools/benchdb/BenchSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stockbench {

// Returns the number of rows of the depot's ledger month.
inline int ReadCheckListRaw(qdb::Connection& db, int depot, int year, int month)
{
    struct Row {
        std::int64_t ios, part;
        std::string shelf, code, name, producer, make, model, empty, unit;
        double left, fact;
    };
    std::vector<Row> rows;
    qbenchdb::RawStatement st(db,
        "SELECT x2.ID,x1.ID,x3.strShelf,x1.strCode,x1.strName,x1.strProducer,x1.strMake,x1.strModel,"
        "x2.dblQuanLeft,x2.dblQuanfact,'',x1.strUnit "
        "FROM tb_Part_StorStru x3,tb_Part_IOS x2 CROSS JOIN tb_Dict_Part x1 "
        "WHERE x2.lngDepoId=? AND x2.intCurrYear=? AND x2.intCurrMonth=? AND x1.ID=x2.lngPartID "
        "AND x3.lngPartID=x2.lngPartID AND x3.lngDepoID=x2.lngDepoId ORDER BY x3.strShelf");
    st.Bind(1, std::int64_t(depot));
    st.Bind(2, std::int64_t(year));
    st.Bind(3, std::int64_t(month));
    const auto text = [&](int c) { return std::string(st.Text(c) ? st.Text(c) : ""); };
    while (st.Step())
        rows.push_back({st.Int(0), st.Int(1), text(2), text(3), text(4), text(5), text(6), text(7), text(10), text(11),
                        st.Real(8), st.Real(9)});
    return static_cast<int>(rows.size());
}

} // namespace stockbench
