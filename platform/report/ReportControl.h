#pragma once
// One control of a report band: declared in code with the builders below,
// its rectangle in twips from the band's top-left corner, e.g.
//
//   Label("lblName", 60, 0, 10080, 345).Font("黑体", 15).Centre()
//   Label(60, 420, 10080, 405, "任务委托书").Font("黑体", 15).Centre()
//   Field("txtOrder", "ID", 0, 60, 555, 240).Centre()
//   Box(0, 0, 10125, 330), HLine(0, 0, 10125), VLine(585, 0, 330)
//   Picture(60, 270, 5190, 1920, "car.png")
//
// A label's caption is the declared one until the program sets another at
// print time; %p (page), %P (pages), %D (long date) and %T (long time)
// inside a caption are replaced when the page is drawn.

#include <QString>
#include <optional>

namespace qrep {

enum class ControlKind { Label, TextField, Box, HLine, VLine, Picture };
enum class Align { Left, Centre, Right };

class ReportControl {
public:
    ReportControl(ControlKind kind, QString name, int left, int top, int width, int height);

    // ---- declaration (each returns the control, so they chain) ----
    ReportControl& Named(QString name);
    ReportControl& Font(QString family, double points);   // a face and size other than the report's
    ReportControl& Size(double points);                  // the report's face at another size
    ReportControl& Bold();
    ReportControl& Underline();
    ReportControl& Border();       // a label or text field framed by its rectangle
    ReportControl& MultiLine();    // text wraps inside the rectangle instead of being cut at its right edge
    ReportControl& Centre();
    ReportControl& Right();

    // ---- what was declared ----
    ControlKind Kind() const { return m_kind; }
    const QString& Name() const { return m_name; }
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const QString& DataField() const { return m_field; }       // text fields
    const QString& PictureFile() const { return m_picture; }   // pictures: a name in resources/, or a full path
    Align Alignment() const { return m_align; }
    bool HasBorder() const { return m_border; }
    bool IsMultiLine() const { return m_multiLine; }
    bool IsUnderlined() const { return m_underline; }
    const QString& FontFamily() const { return m_family; }       // empty: the report's
    double FontSize() const { return m_size; }                   // 0: the report's
    const std::optional<bool>& FontBold() const { return m_bold; }   // unset: the report's

    bool IsText() const { return m_kind == ControlKind::Label || m_kind == ControlKind::TextField; }

    // ---- run time ----
    // A label's caption; ErrNoSuchProperty (438) for any other kind.
    const QString& Caption() const;
    void SetCaption(const QString& caption);

private:
    friend ReportControl Label(int, int, int, int, QString);
    friend ReportControl Field(QString, QString, int, int, int, int);
    friend ReportControl Picture(int, int, int, int, QString);

    void CheckLabel() const;

    ControlKind m_kind;
    QString m_name;
    int m_left, m_top, m_width, m_height;
    QString m_caption;
    QString m_field;
    QString m_picture;
    QString m_family;
    double m_size = 0;
    std::optional<bool> m_bold;
    bool m_underline = false;
    bool m_border = false;
    bool m_multiLine = false;
    Align m_align = Align::Left;
};

// A label the program fills at print time.
ReportControl Label(QString name, int left, int top, int width, int height);
// A label with a fixed caption.
ReportControl Label(int left, int top, int width, int height, QString caption);
// A text field showing a field of the data source (by name, any letter case).
ReportControl Field(QString name, QString dataField, int left, int top, int width, int height);
ReportControl Box(int left, int top, int width, int height);
ReportControl HLine(int left, int top, int width);
ReportControl VLine(int left, int top, int height);
ReportControl Picture(int left, int top, int width, int height, QString file);

} // namespace qrep
