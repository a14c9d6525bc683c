// The operator presses "Download True Type Font" on the real window and backend: the dialog lists
// the fonts fontconfig knows, and OK sends the chosen one to LPT1, mapped to a capture file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "download/Session.h"
#include "platform/posix/PosixPlatform.h"
#include "tests/support/FontFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/StreamAssertion.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WireStreams.h"

namespace {

using vorn::test::Bytes;
using Row = std::vector<std::string>;

const std::string kDejaVuSans = (vorn::test::kDejaVuFolder / "DejaVuSans.ttf").string();

Row rowOf(const QTableWidget& grid, int row) {
  Row cells;
  for (int column = 0; column < grid.columnCount(); ++column)
    cells.push_back(grid.item(row, column)->text().toStdString());
  return cells;
}

// Runs `step` on the dialog while the download waits for the operator's choice.
void whileTheDialogWaits(TForm2& dialog, const std::function<void()>& step) {
  QTimer::singleShot(0, &dialog, [&dialog, step] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    step();
  });
}

class TrueTypeFontDownload : public testing::Test {
 protected:
  void SetUp() override { vorn::test::writeFile(capturePath, "earlier|"); }

  vorn::test::TempDir folder;
  std::string capturePath = folder / "lpt1.capture";
  vorn::test::ScopedEnv lpt1{"VORN_LPT1", capturePath};
};

TEST_F(TrueTypeFontDownload, ChosenFontReachesThePrinter) {
  // fontconfig sees only the fonts in the test's folder: a copy of DejaVu Sans.
  vorn::test::FontFolder fonts;
  fonts.addDejaVu("DejaVuSans.ttf", "DejaVuSans.ttf");
  vorn::posix::PosixPlatform platform;
  vorn::download::Session session;
  TForm1 form(platform, session, {});
  TForm2 dialog(platform, session);
  form.Form2 = &dialog;
  std::vector<std::string> shown;
  form.messageSink = [&](std::string_view text) { shown.emplace_back(text); };
  dialog.messageSink = form.messageSink;
  form.ComboBox1->setCurrentIndex(form.ComboBox1->findText("LPT1"));
  form.cbDownloadTTFont->setCurrentIndex(form.cbDownloadTTFont->findText("TB"));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));  // as when the operator presses the button
  const Bytes font = vorn::test::fileBytes(kDejaVuSans);

  std::vector<Row> listed;
  whileTheDialogWaits(dialog, [&] {
    for (int row = 0; row < dialog.StringGrid1->rowCount(); ++row)
      listed.push_back(rowOf(*dialog.StringGrid1, row));
    dialog.StringGrid1->setCurrentCell(0, 0);
    dialog.Button1->click();
  });
  form.Button3->click();

  EXPECT_EQ(listed, (std::vector<Row>{{"DejaVu Sans (TrueType)", "DejaVuSans.ttf",
                                       std::to_string(font.size()) + " Bytes"}}));
  EXPECT_EQ(shown, std::vector<std::string>{});
  Bytes expected = {'e', 'a', 'r', 'l', 'i', 'e', 'r', '|'};
  vorn::test::append(expected, vorn::test::slotStream("TTF", 'B', "DejaVu Sans (TrueType)", font));
  EXPECT_STREAM_EQ(expected, vorn::test::fileBytes(capturePath));
}

// Without a fixture, the machine's own fonts are listed, DejaVu among them.
TEST_F(TrueTypeFontDownload, MachineFontsAreListed) {
  vorn::posix::PosixPlatform platform;
  vorn::download::Session session;
  TForm2 dialog(platform, session);
  std::vector<std::string> shown;
  dialog.messageSink = [&](std::string_view text) { shown.emplace_back(text); };
  dialog.FillFontList();
  EXPECT_EQ(shown, std::vector<std::string>{});
  const QList<QTableWidgetItem*> found =
      dialog.StringGrid1->findItems("DejaVu Sans (TrueType)", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  const Row row = rowOf(*dialog.StringGrid1, found.first()->row());
  EXPECT_EQ(row.at(1), "DejaVuSans.ttf");
  EXPECT_FALSE(row.at(2).starts_with('-')) << row.at(2);
}

}  // namespace
