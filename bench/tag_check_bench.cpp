// The tag check and the stripping on generated pages: a 65,000-byte page with about 5,000 tags checked
// against 30 tag pairs, and the same page twice as long.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "check/tag_check.h"
#include "core/app.h"
#include "core/code_page.h"
#include "core/memory_edit_buffer.h"

namespace {

class BenchPad : public PadWindow {
 public:
  std::u16string Tag() const override { return u"1"; }
  void setTag(const std::u16string&) override {}
  std::u16string Caption() const override { return u"無題_1"; }
  void setCaption(const std::u16string&) override {}
  EditBuffer& txtPad() override { return pad; }
  EditorFont textFont() const override { return {}; }
  EditBuffer& txtChk() override { return chk; }
  void show() override {}
  void setChkVisible(bool) override {}
  MemoryEditBuffer pad;
  MemoryEditBuffer chk;
};

class BenchUi : public Ui {
 public:
  PadWindow* activePad() override { return &pad; }
  EditBuffer* focusedBuffer() override { return &pad.pad; }
  void focusPad(PadWindow&) override {}
  void focusBuffer(EditBuffer&) override {}
  PadWindow& loadPad(int32_t) override { return pad; }
  void setDocumentButtonsVisible(bool) override {}
  bool toolbarVisible() const override { return true; }
  void setToolbarVisible(bool) override {}
  void setToolbarChecked(PadWindow*, bool) override {}
  MsgResult messageBox(const std::u16string& text, MsgButtons, MsgIcon, const std::u16string&) override {
    last = text;
    return MsgResult::Ok;
  }
  void setBusy(bool, BusyScope) override {}
  void showDialog(Dialog) override {}
  void closeDialog(Dialog) override {}
  void showFindDialog(const FindDialogValues&) override {}
  void requestClosePad(PadWindow&) override {}
  void requestCloseMain() override {}
  CommonDialog& cmDialog() override { std::abort(); }
  std::vector<RecoveryChoice> askRecovery(const std::vector<RecoveryOffer>&) override { return {}; }
  BenchPad pad;
  std::u16string last;
};

struct NoStore : SettingsStore {
  std::u16string get(const std::u16string&, const std::u16string&, const std::u16string& d) override { return d; }
  void save(const std::u16string&, const std::u16string&, const std::u16string&) override {}
  std::u16string getProtected(const std::u16string&, const std::u16string&, const std::u16string& d) override {
    return d;
  }
  void saveProtected(const std::u16string&, const std::u16string&, const std::u16string&) override {}
};
struct NoClipboard : Clipboard {
  std::optional<std::u16string> text() override { return std::nullopt; }
  void setText(const std::u16string&) override {}
};
struct NoPrinter : Printer {
  void printText(const PrintFont&, int32_t, const std::u16string&) override {}
};
struct NoLauncher : Launcher {
  void startDetached(const std::u16string&, const std::vector<std::u16string>&) override {}
  bool isExecutable(const std::u16string&) override { return false; }
};
struct NoFtp : FtpClient {
  Handle InternetOpen(const std::string&, int, const std::string&, const std::string&, int) override { return 0; }
  Handle InternetConnect(Handle, const std::string&, int, const std::string&, const std::string&, int, int,
                         int) override {
    return 0;
  }
  bool FtpSetCurrentDirectory(Handle, const std::string&) override { return false; }
  bool FtpPutFile(Handle, const std::string&, const std::string&, int, int) override { return false; }
  bool InternetCloseHandle(Handle) override { return true; }
  int lastError() override { return 0; }
};

const char kPairs[] =
    "<HTML,</HTML>\r\n<HEAD>,</HEAD>\r\n<TITLE>,</TITLE>\r\n<BODY,</BODY>\r\n<H1,</H1>\r\n<H2,</H2>\r\n"
    "<H3,</H3>\r\n<CENTER>,</CENTER>\r\n<BLOCKQUOTE,</BLOCKQUOTE>\r\n<PRE,</PRE>\r\n<DIV,</DIV>\r\n"
    "<SPAN,</SPAN>\r\n<FONT,</FONT>\r\n<B>,</B>\r\n<I>,</I>\r\n<U>,</U>\r\n<STRONG>,</STRONG>\r\n<EM>,</EM>\r\n"
    "\"<A \",</A>\r\n<MAP,</MAP>\r\n<OL,</OL>\r\n<UL,</UL>\r\n<DL,</DL>\r\n<TABLE,</TABLE>\r\n<TR,</TR>\r\n"
    "<TD,</TD>\r\n<FORM,</FORM>\r\n<SELECT,</SELECT>\r\n<TEXTAREA,</TEXTAREA>\r\n<SCRIPT,</SCRIPT>\r\n";

// Pieces of an ordinary hand-written page, each well formed, mostly short tags with a little text.
const char16_t* const kUnits[] = {
    u"<H2>今月のお知らせの見出し</H2>\r\n前書きの文章がここに入ります。\r\n",
    u"<P>ここは本文の段落で、<B>強調する語</B>と<I>斜体の語</I>、<A HREF=\"page.html\">次の頁へのリンク</A>があります。続きは明日書く予定です。<BR>\r\n",
    u"<TABLE BORDER=1><TR><TD>一月</TD><TD><B>晴れ</B></TD></TR><TR><TD>二月</TD><TD>雪の日が多かった</TD></TR></TABLE>\r\n",
    u"<UL><LI>一つ目の項目<LI><A HREF=\"x.html\">二つ目</A><LI><FONT COLOR=red>三つ目の項目で赤い字</FONT></UL>\r\n",
    u"<IMG SRC=\"a.gif\" WIDTH=10><HR SIZE=2><!-- 注記 --><DIV>画像の説明<SPAN>小さな字</SPAN><EM>大事な点をここに</EM></DIV>\r\n",
    u"<CENTER><STRONG>お知らせ</STRONG><U>下線</U></CENTER><DL><DT>用語<DD>その意味の長い説明です</DL>\r\n",
};

std::u16string makePage(size_t targetBytes) {
  std::u16string page = u"<HTML>\r\n<HEAD>\r\n<TITLE>題</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
  const std::u16string end = u"</BODY>\r\n</HTML>\r\n";
  size_t bytes = encodeCp932(page + end).size();
  for (size_t i = 0;; ++i) {
    const std::u16string unit = kUnits[i % std::size(kUnits)];
    const size_t unitBytes = encodeCp932(unit).size();
    if (bytes + unitBytes > targetBytes) break;
    page += unit;
    bytes += unitBytes;
  }
  return page + end;
}

struct Program {
  BenchUi ui;
  NoStore store;
  NoClipboard clipboard;
  NoPrinter printer;
  NoLauncher launcher;
  NoFtp ftp;
  std::filesystem::path folder;
  App app{Services{ui, store, clipboard, printer, launcher, ftp}};

  Program() {
    std::string name = (std::filesystem::temp_directory_path() / "pelodek-bench-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    folder = name;
    std::ofstream(folder / "PelodekC.ini", std::ios::binary) << kPairs;
    app.programFolder = folder;
  }
  ~Program() { std::filesystem::remove_all(folder); }
};

void BM_prcChk(benchmark::State& state) {
  Program p;
  const std::u16string page = makePage(static_cast<size_t>(state.range(0)));
  p.ui.pad.pad.setText(page);
  for (auto _ : state) prcChk(p.app);
  if (p.ui.last != u"問題ないようです ～(^o^)～") state.SkipWithError("the page did not pass");
  state.counters["bytes"] = static_cast<double>(encodeCp932(page).size());
  state.counters["tags"] = static_cast<double>(std::count(page.begin(), page.end(), u'<'));
  state.counters["pairs"] = static_cast<double>(p.app.lstTag1.size());
}
BENCHMARK(BM_prcChk)->Arg(65000)->Arg(130000)->Unit(benchmark::kMillisecond);

// Worst case for the pair stage: every tag nested in the one before it.
void BM_prcChkNested(benchmark::State& state) {
  Program p;
  std::u16string page;
  for (int64_t i = 0; i < state.range(0); ++i) page += u"<DIV>";
  page += u"x";
  for (int64_t i = 0; i < state.range(0); ++i) page += u"</DIV>";
  p.ui.pad.pad.setText(page);
  for (auto _ : state) prcChk(p.app);
  state.counters["bytes"] = static_cast<double>(page.size());
}
BENCHMARK(BM_prcChkNested)->Arg(5900)->Unit(benchmark::kMillisecond);

void BM_delPair(benchmark::State& state) {
  Program p;
  const std::u16string page = makePage(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    p.ui.pad.pad.setText(page);
    state.ResumeTiming();
    delPair(p.app, u"<", u">");
  }
}
BENCHMARK(BM_delPair)->Arg(65000)->Arg(130000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
