/*
 * Implements the dictionary gateway over one client-side copy, m_recClip, and a cached row count.
 * GetDictListById clones a fresh read and then calls Refresh. The moves, FindFirst and RecordNo
 * act only when the count is above zero, and setFilter refreshes the count. Since m_count becomes
 * nonzero only through Refresh, which needs a copy, the count guard also keeps those members off
 * an absent copy.
 */
#include "records/clsMakeDict.h"

#include "records/clsMakeDictSQL.h"
#include "records/RowMoves.h"

namespace records {

// Strips only space characters, not tabs or line breaks: "  A1 " becomes "A1".
QString clsMakeDict::GetValueByFieldNameSerial(std::int16_t nSerial) const
{
    if (!m_recClip) RaiseObjectNotSet();
    QString text = m_recClip->Value(static_cast<int>(nSerial)).toTextOrEmpty();
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
    return text.mid(start, end - start);
}

void clsMakeDict::GetDictListById(const QString& sSql, const qdb::Params& params)
{
    qv::ComPtr<qdb::Recordset> result;
    try {
        // When the read fails, clsMakeDictSQL shows its own error and gives no set back, and the
        // null check then raises here. A failed read therefore shows the error box and then this
        // warning.
        result = clsMakeDictSQL().GetDictListById(sSql, params);
        if (!result) RaiseObjectNotSet();
        // The copy is taken before the read set is closed, and only then does it replace
        // m_recClip, so a failure leaves the old copy and count in place.
        qv::ComPtr<qdb::Recordset> clip = result->Clone();
        result->Close();
        result.reset();
        m_recClip = clip;
        Refresh();
    } catch (...) {
        if (result && result->State() == qdb::ObjectState::Open) result->Close();
        ShowMessage(ErrorText(CurrentError(), QStringLiteral("In: cMakeDict.GetDictListById")), 48);
    }
}

std::int32_t clsMakeDict::Save(const QString& sTableName, std::int16_t nSaveMode, const QStringList& colF,
                               const qv::Args& colV, const qv::Args& colT, std::int32_t nId)
{
    WaitCursor wait;
    try {
        clsMakeDictSQL sql;
        switch (nSaveMode) {
        case 1: {
            const std::int32_t rows = sql.Add(sTableName, colF, colV, colT);
            // A failed Add gives -1 from clsMakeDictSQL, which is not above 0, so mode 1 answers 0
            // in that case; modes 2 and 3 pass -1 straight through.
            return rows > 0 ? Db().GetLastIdentity() : 0;
        }
        case 2: return sql.Edit(sTableName, nId, colF, colV, colT);
        case 3: return sql.Delete(sTableName, nId);
        default: return 0;
        }
    } catch (...) {
        wait.restore();
        ShowMessage(ErrorText(CurrentError(),
                              QStringLiteral("In: cMakeDict.Save(") + QString::number(nSaveMode) + QLatin1Char(')')),
                    48);
        return -1;
    }
}

std::int32_t clsMakeDict::RecordNo()
{
    if (m_count == 0) return 0;
    RowMoves::StepOffEnds(*m_recClip.get());
    return m_recClip->AbsolutePosition();
}

qv::Variant clsMakeDict::Filter() const
{
    return m_recClip ? m_recClip->Filter() : qv::Variant();
}

void clsMakeDict::setFilter(const qv::Variant& vValue)
{
    if (!m_recClip || !RowMoves::FilterAllowed(*m_recClip.get())) return;
    m_recClip->SetFilter(vValue);
    // Refresh runs after filtering so that RecordCount gives only the rows the filter lets
    // through.
    Refresh();
}

QString clsMakeDict::SortFields() const
{
    return m_recClip ? m_recClip->Sort() : QString();
}

void clsMakeDict::setSortFields(const QString& vValue)
{
    if (m_recClip) m_recClip->SetSort(vValue);
}

void clsMakeDict::FindFirst(const QString& sCompareString)
{
    m_nomatch = m_count == 0 || !RowMoves::FindFirst(*m_recClip.get(), sCompareString);
}

void clsMakeDict::MoveTo(std::int32_t nRecNo)
{
    if (m_count > 0) RowMoves::To(*m_recClip.get(), nRecNo);
}

void clsMakeDict::MoveFirst()
{
    if (m_count > 0) m_recClip->MoveFirst();
}

void clsMakeDict::MoveLast()
{
    if (m_count > 0) m_recClip->MoveLast();
}

void clsMakeDict::MoveNext()
{
    if (m_count > 0) RowMoves::Next(*m_recClip.get());
}

void clsMakeDict::MovePrevious()
{
    if (m_count > 0) RowMoves::Previous(*m_recClip.get());
}

void clsMakeDict::Refresh()
{
    if (!m_recClip) RaiseObjectNotSet();
    m_count = m_recClip->RecordCount();
}

} // namespace records
