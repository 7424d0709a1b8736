#pragma once
// The paper of a print job holds whatever printer the clerk picks. A job
// gets its paper, turned and with its margins, from the window that prints
// (the system parameters' document or report paper) before its pages are
// laid out and previewed; a print dialog must not lay them out again.
//
// Qt's print dialog on a CUPS system puts the chosen printer's own default
// paper on the job when the dialog is accepted, and its properties window
// shows that default paper, not the job's. While a dialog kept here lives,
// the job's page layout as it was when the dialog opened is put back after
// every change of printer and when the dialog is accepted; its properties
// window shows that paper, orientation and margins, which are not chosen
// there (they stay unavailable).

class QPrintDialog;
class QPrintPreviewDialog;
class QPrinter;

namespace qv::print {

// Each print goes to the printer that is the default when it prints, not
// to the one that was when its job was made, nor to one a print dialog
// chose for an earlier print, nor to that dialog's file: every print path
// aims its job here before it sets the paper, shows or prints anything.
// The job's page layout stays as it was (as near as the printer takes it).
// Without a default printer the job is left as it is (a PDF job with a file
// of its own keeps writing it).
void UseDefaultPrinter(QPrinter& job);

// The job aimed at the default printer of now (UseDefaultPrinter), and
// false, after the notice "未找到打印设备…" in the program's message box,
// when no printer is installed: the caller then prints nothing.
bool PrinterForPrint(QPrinter& job);

// The printer check alone, for a job whose printer (or file) the clerk
// chose in a print dialog for this print: false after the notice when it
// has nowhere to go.
bool CheckPrinter(const QPrinter& job);

// A print dialog on a job: call before it is shown.
void KeepJobPaper(QPrintDialog& dialog);

// A print preview's print button, as every print of the program goes:
// each press aims the job at the printer that is the default then
// (PrinterForPrint; without one nothing prints and the preview stays
// open), and a print dialog opened on it, keeping the job's paper, asks
// for this print only; the preview's pages then print where the dialog
// says and the preview closes. Call before the preview is shown.
void PrintOnDefaultPrinter(QPrintPreviewDialog& preview);

} // namespace qv::print
