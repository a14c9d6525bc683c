#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "download/FontChoice.h"
#include "download/Session.h"
#include "platform/InstalledFont.h"
#include "platform/Platform.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The font selection dialog: the installed TrueType fonts with their files and sizes, a preview
// line, OK and Cancel. Its answer is the session's SelectedFontName and SelectedFontFile, with the
// file the list found. It is shown modeless and answers as a dialog does: Return or a double-click
// on a row is OK, Escape and closing it are Cancel. Controls keep their form names and are public
// so that tests reach them.
class TForm2 : public QDialog {
  Q_OBJECT
 public:
  TForm2(vorn::platform::Platform& platform, vorn::download::Session& session,
         QWidget* parent = nullptr);

  // The size the form was designed with, frame included (see FormWidgets.h).
  static constexpr int kWidth = 659;
  static constexpr int kHeight = 414;

  QTableWidget* StringGrid1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  // Where the dialog's messages go; a message box over the dialog unless replaced.
  std::function<void(std::string_view text)> messageSink;

  // Clears the selection, centres the dialog and lists the fonts afresh; tells "Can't open font"
  // when the system has no font list, leaving the list as it was. When the list cannot be read
  // (a font value that is not text) it leaves the list as it was and returns the system's words
  // for why, for the caller to report.
  std::optional<std::string> FillFontList();
  // Shows the dialog, filled afresh, and waits while the main window stays usable: the font on
  // OK; nothing on Cancel, on closing the dialog, on OK without a font, or when the operator
  // turns to another window of the program. A list that cannot be read closes the dialog and is
  // told through `unreadable` with the system's words for why.
  std::optional<vorn::download::FontChoice> chooseFont(
      const std::function<void(const std::string& why)>& unreadable);
  void FormShow();
  void FormActivate();
  void StringGrid1SelectCell(int ACol, int ARow);
  void Button1Click();
  void Button2Click();
  // Every way the dialog ends without OK (Escape, closing it) is Cancel.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void createControls();
  void fillGrid(const std::vector<vorn::platform::InstalledFont>& fonts);
  void keepCurrentRow(int previousRow);
  void showMessage(std::string_view text);
  QString cellText(int row, int column) const;

  vorn::platform::Platform& platform_;
  vorn::download::Session& session_;
};
