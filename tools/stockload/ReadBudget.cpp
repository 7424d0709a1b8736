/*
 * Turns the first cause a reading was refused for into a Chinese message naming the workbook by
 * its file name alone, without its directory.
 */
#include "tools/stockload/ReadBudget.h"

#include <QFileInfo>

namespace stockload {

QString ReadBudget::Refusal() const
{
    QString cause;
    switch (m_cause) {
    case None: return {};
    case Depth: cause = QStringLiteral("中的元素嵌套超过 %1 层").arg(MaxDepth); break;
    case LongText: cause = QStringLiteral("中有一段文字超过 %1 个字符（电子表格程序允许的上限）").arg(MaxText); break;
    // Bytes shifted down by 20 give megabytes: 512 << 20 shows as 512.
    case Held: cause = QStringLiteral("读取时要保存的内容超过 %1 MB").arg(MaxHeld >> 20); break;
    case Steps: cause = QStringLiteral("中的公式计算超过 %1 步").arg(MaxSteps); break;
    case LongJoin: cause = QStringLiteral("中的公式连接出的文字超过 %1 个字符（电子表格程序允许的上限）").arg(MaxText); break;
    case Dtd: cause = QStringLiteral("含有文档类型定义（DTD），其中的实体可能展开成极多的文字"); break;
    case Parsed: cause = QStringLiteral("读取时要解析的内容超过 %1 MB").arg(MaxParsed >> 20); break;
    // Reports the bound PackedSize set for this file, which may be below MaxElements.
    case Elements: cause = QStringLiteral("读取时要解析的元素超过 %1 个").arg(m_maxElements); break;
    // A reading the clerk stopped gets its own message, without the damaged-file wording below.
    case Stopped: return QStringLiteral("工作簿 %1 的读取已中止。").arg(QFileInfo(m_path).fileName());
    }
    return QStringLiteral("工作簿 %1 %2，可能已损坏或是特意构造的文件，不予读取。")
        .arg(QFileInfo(m_path).fileName(), cause);
}

} // namespace stockload
