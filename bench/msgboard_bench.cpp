// The message board: 10^4 debug messages appended to a board that already holds 1 MB of
// text (2^18 characters of 4 bytes). The board's append writes only the new text; the
// rewrite of the whole text for each message (old text + new text written back) is
// measured beside it per message, at the same fill.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <host/arx.h>
#include <host/sim/sim.h>
#include <host/sim/win.h>
#include <qzbase/frame/MsgBoard.h>
#include <qzbase/frame/QzDebugMsg.h>
#include <qzbase/frame/QzModule.h>

namespace {

constexpr std::size_t kBoardChars = (1u << 20) / sizeof(wchar_t);

// A loaded module with a board holding 1 MB of text, lines of 64 characters.
struct Board {
    Board()
    {
        host::sim::resetSession();
        module = host::sim::registerModule(L"C:\\QzSoft\\bin\\QzBase18_x64.arx");
        DllMain(module, 1, nullptr);
        acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
        board = GetMsgBoard();
        std::wstring fill;
        fill.reserve(kBoardChars);
        while (fill.size() + 64 <= kBoardChars)
            fill += std::wstring(62, L'x') + L"\r\n";
        board->m_editCtrl.SetWindowText(fill.c_str());
    }
    ~Board()
    {
        acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
        DllMain(module, 0, nullptr);
    }
    HINSTANCE module = nullptr;
    CMsgBoard* board = nullptr;
};

QzCls::oth::CDebugInfo Message()
{
    QzCls::oth::CDebugInfo info;
    info.SetContext(L"\n 消息: a debug message of some forty characters");
    info.SetErrorLevel(QZE::eHigh);
    return info;
}

// 10^4 appends onto the 1 MB board, per iteration.
void BM_AppendTenThousandMessages(benchmark::State& state)
{
    const QzCls::oth::CDebugInfo info = Message();
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Board>();
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(b->board->AppendMsg(info));
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AppendTenThousandMessages)->Unit(benchmark::kMillisecond)->Iterations(3);

// One message appended by writing the whole text back, at the 1 MB fill.
void BM_RewriteWholeTextPerMessage(benchmark::State& state)
{
    Board b;
    CQzEditCtrl& edit = b.board->m_editCtrl;
    CString original;
    edit.GetWindowText(original);
    const CString message = L"\r\n 消息: a debug message of some forty characters";
    for (auto _ : state) {
        CString text;
        edit.GetWindowText(text);
        text += message;
        edit.SetWindowText(text);
        edit.LineScroll(edit.GetLineCount());
        state.PauseTiming();
        edit.SetWindowText(original);  // back to 1 MB
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RewriteWholeTextPerMessage)->Unit(benchmark::kMicrosecond);

// One message appended by the board, at the 1 MB fill.
void BM_AppendOneMessage(benchmark::State& state)
{
    Board b;
    const QzCls::oth::CDebugInfo info = Message();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.board->AppendMsg(info));
}
BENCHMARK(BM_AppendOneMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
