// CArchive over memory files and files: the stored bytes of numbers and texts, round
// trips, the store/load mode rules, reads past the end, buffering and flushing; and
// CMemFile's growth, seeks and lent buffers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/afx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// Checks archives by comparing exact stored bytes, by loading them back and by provoking each
// refusal; the later tests exercise the memory file alone. Most cases run through three helpers:
// Stored captures what a store writes, Loader feeds chosen bytes to a loading archive, and
// ArchiveCause turns a thrown exception into its cause. Each test starts and ends with a session
// reset, and must have closed its files by then.
class Archives : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override
    {
        // Runs after the test's own objects are gone, so an open still registered was really left
        // behind.
        EXPECT_EQ(host::sim::openFileCount(), 0) << "a file was left open";
        host::sim::resetSession();
    }

    // The bytes of a memory file, from its start.
    static std::vector<BYTE> BytesOf(CMemFile& file)
    {
        std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
        // The position stands wherever the last write left it. Reading everything afterwards
        // leaves it at the end, which some tests rely on.
        file.SeekToBegin();
        if (!bytes.empty())
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    // What storing does to an empty memory file.
    template <class Fn>
    static std::vector<BYTE> Stored(Fn store)
    {
        CMemFile file;
        {
            // The inner block matters: the archive's destructor flushes its buffer, so the bytes
            // are in the file only after it.
            CArchive ar(&file, CArchive::store);
            store(ar);
        }
        return BytesOf(file);
    }

    // A loading archive over the given bytes.
    struct Loader {
        explicit Loader(const std::vector<BYTE>& bytes)
        {
            if (!bytes.empty())
                file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            // The archive member already exists when this body runs, but nothing has been loaded
            // yet. The write left the position at the end, so without the rewind the first load
            // would find nothing.
            file.SeekToBegin();
        }
        // Must stay before ar: members are built in this order and destroyed in reverse, so the
        // file outlives the archive that uses it.
        CMemFile file;
        CArchive ar{&file, CArchive::load};
    };

    // The cause of the CArchiveException that fn throws; -1 when it throws none.
    template <class Fn>
    static int ArchiveCause(Fn fn)
    {
        try {
            fn();
        } catch (CArchiveException* e) {
            // Copied before Delete, which frees the exception object. Exceptions of other types
            // pass through and fail the test.
            const int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    }
};

TEST_F(Archives, NumbersAreStoredLittleEndianAtTheirWindowsWidths)
{
    // The expected bytes are lowest first: 0x1234 gives 34 12, and 1.0f, whose bits are 3F800000,
    // gives 00 00 80 3F. U+4E2D takes two bytes even where wchar_t is wider.
    struct Case {
        const char* name;
        std::vector<BYTE> got;
        std::vector<BYTE> expected;
    } cases[] = {
        {"bool", Stored([](CArchive& ar) { ar << true << false; }), {1, 0}},
        {"BYTE", Stored([](CArchive& ar) { ar << static_cast<BYTE>(0xAB); }), {0xAB}},
        {"short", Stored([](CArchive& ar) { ar << static_cast<short>(-2); }), {0xFE, 0xFF}},
        {"WORD", Stored([](CArchive& ar) { ar << static_cast<WORD>(0x1234); }), {0x34, 0x12}},
        {"wchar_t as 16 bits", Stored([](CArchive& ar) { ar << L'中'; }), {0x2D, 0x4E}},
        {"int", Stored([](CArchive& ar) { ar << -1; }), {0xFF, 0xFF, 0xFF, 0xFF}},
        {"LONG", Stored([](CArchive& ar) { ar << static_cast<LONG>(0x01020304); }), {4, 3, 2, 1}},
        {"DWORD", Stored([](CArchive& ar) { ar << static_cast<DWORD>(0x80000000u); }), {0, 0, 0, 0x80}},
        {"LONGLONG",
         Stored([](CArchive& ar) { ar << static_cast<LONGLONG>(0x0102030405060708ll); }),
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"float", Stored([](CArchive& ar) { ar << 1.0f; }), {0, 0, 0x80, 0x3F}},
        {"double", Stored([](CArchive& ar) { ar << 2.0; }), {0, 0, 0, 0, 0, 0, 0, 0x40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.got) << c.name;
}

TEST_F(Archives, EveryBasicTypeComesBackAsStored)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        EXPECT_FALSE(ar.IsLoading());
        // 60000 and 4000000000 exceed the signed ranges of their widths, so a load that mixed up
        // the sign would show.
        ar << true << 'x' << static_cast<BYTE>(200) << static_cast<short>(-300) << static_cast<WORD>(60000)
           << L'Z' << -123456 << 4000000000u << static_cast<LONGLONG>(-9000000000ll)
           << static_cast<ULONGLONG>(18000000000000000000ull) << 0.25f << -1.0e300;
        ar << CString(L"mixed 中文 text");
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(ar.IsLoading());
    bool b = false;
    char ch = 0;
    BYTE by = 0;
    short s = 0;
    WORD w = 0;
    wchar_t wc = 0;
    int i = 0;
    UINT u = 0;
    LONGLONG ll = 0;
    ULONGLONG ull = 0;
    float f = 0;
    double d = 0;
    CString text(L"sentinel");
    // Numbers carry no type mark in the stream, so the loads must follow the stores in order and
    // width.
    ar >> b >> ch >> by >> s >> w >> wc >> i >> u >> ll >> ull >> f >> d >> text;
    EXPECT_TRUE(b);
    EXPECT_EQ('x', ch);
    EXPECT_EQ(200, by);
    EXPECT_EQ(-300, s);
    EXPECT_EQ(60000, w);
    EXPECT_EQ(L'Z', wc);
    EXPECT_EQ(-123456, i);
    EXPECT_EQ(4000000000u, u);
    EXPECT_EQ(-9000000000ll, ll);
    EXPECT_EQ(18000000000000000000ull, ull);
    EXPECT_EQ(0.25f, f);
    EXPECT_EQ(-1.0e300, d);
    EXPECT_EQ(CString(L"mixed 中文 text"), text);
    // Every byte stored has been taken up by the loads; a leftover would mean a width differs
    // between the two directions.
    EXPECT_TRUE(ar.IsBufferEmpty());
}

TEST_F(Archives, TextsAreStoredAsMarkedUtf16WithTheirLengthInOneTwoOrFourBytes)
{
    // The mark is FF FE FF, and the length in units follows it.
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFE, 0xFF, 0x00}), Stored([](CArchive& ar) { ar << CString(); }))
        << "an empty text";
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b', 0}),
              Stored([](CArchive& ar) { ar << CString(L"ab"); }));
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFE, 0xFF, 0x01, 0x2D, 0x4E}), Stored([](CArchive& ar) { ar << CString(L"中"); }));
    // A character outside 16 bits is one surrogate pair: two units.
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}),
              Stored([](CArchive& ar) { ar << CString(L"\U0001F600"); }));

    // A length byte of FF announces a two-byte length, so 255 cannot use the short form. A
    // two-byte FFFF announces four bytes, and FFFE is part of the mark, so 65534 already needs the
    // long form.
    struct Case {
        const char* name;
        int length;
        std::vector<BYTE> head;
    } cases[] = {
        {"254 units: one byte", 254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {"255 units: two bytes", 255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {"65533 units: two bytes", 65533, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {"65534 units: four bytes", 65534, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const CString text(L'q', c.length);
        const std::vector<BYTE> bytes = Stored([&](CArchive& ar) { ar << text; });
        // Each unit takes two bytes: 254 units after a head of 4 make 512 bytes.
        ASSERT_EQ(c.head.size() + 2 * static_cast<std::size_t>(c.length), bytes.size()) << c.name;
        EXPECT_EQ(c.head, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(c.head.size())))
            << c.name;
        Loader back(bytes);
        CString loaded;
        back.ar >> loaded;
        EXPECT_EQ(text, loaded) << c.name;
    }

    // The character between "a" and "b" is stored as two units and must come back joined into the
    // same text.
    Loader pair(Stored([](CArchive& ar) { ar << CString(L"a\U0001F600b"); }));
    CString loaded;
    pair.ar >> loaded;
    EXPECT_EQ(CString(L"a\U0001F600b"), loaded);
}

TEST_F(Archives, NarrowStoredTextsLoadThroughTheAnsiCodePage)
{
    ASSERT_TRUE(host::sim::setAnsiCodePage(936));
    // Without the mark, the first byte is a length in bytes, not characters: the second text has
    // length 2, yet D6 D0 is a single character in code page 936. The last has length 0 and must
    // clear the sentinel.
    Loader narrow({0x03, 'a', 'b', 'c', 0x02, 0xD6, 0xD0, 0x00});
    CString first, second, third(L"sentinel");
    narrow.ar >> first >> second >> third;
    EXPECT_EQ(CString(L"abc"), first);
    EXPECT_EQ(CString(L"中"), second);
    EXPECT_EQ(CString(), third);
}

TEST_F(Archives, AStoringArchiveRefusesLoadsAndALoadingOneRefusesStores)
{
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    int i = 7;
    // The cause names the mode the archive is in: loading from a storing archive reports
    // writeOnly, storing to a loading one reports readOnly.
    EXPECT_EQ(CArchiveException::writeOnly, ArchiveCause([&] { storing >> i; }));
    EXPECT_EQ(7, i) << "the refused load left its output alone";
    BYTE buffer[4] = {};
    EXPECT_EQ(CArchiveException::writeOnly, ArchiveCause([&] { storing.Read(buffer, 4); }));
    storing.Close();

    Loader loading({1, 2, 3, 4});
    EXPECT_EQ(CArchiveException::readOnly, ArchiveCause([&] { loading.ar << 5; }));
    EXPECT_EQ(CArchiveException::readOnly, ArchiveCause([&] { loading.ar << CString(L"x"); }));
    // Four bytes went in, so a refused store that still reached the file would change the length.
    EXPECT_EQ(4u, loading.file.GetLength()) << "nothing was written";
}

TEST_F(Archives, LoadingPastTheEndThrowsEndOfFileAndLeavesTheOutputAlone)
{
    // Each input stops short of what its head promises: the int has 3 of 4 bytes, and the text
    // announcing 5 units has 2 of 10 bytes.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"an int from three bytes", {1, 2, 3}},
        {"a text whose units run out", {0xFF, 0xFE, 0xFF, 0x05, 'a', 0}},
        {"a narrow text whose bytes run out", {0x04, 'a'}},
        {"a text with a corrupt eight-byte length",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}},
        {"a length cut short", {0xFF, 0xFE}},
        {"nothing at all", {}},
    };
    for (const Case& c : cases) {
        Loader loader(c.bytes);
        int i = 42;
        CString text(L"sentinel");
        // The case's name picks the load, so a new name that contains the letters "int", even
        // inside a longer word, is loaded as an int.
        const bool wantsInt = std::string(c.name).find("int") != std::string::npos;
        const int cause = ArchiveCause([&] {
            if (wantsInt)
                loader.ar >> i;
            else
                loader.ar >> text;
        });
        EXPECT_EQ(CArchiveException::endOfFile, cause) << c.name;
        // Both outputs are checked in every case; the one not loaded holds trivially.
        EXPECT_EQ(42, i) << c.name;
        EXPECT_EQ(CString(L"sentinel"), text) << c.name;
    }

    // Read itself answers what was there without throwing.
    Loader loader({9, 8});
    BYTE buffer[4] = {0, 0, 0, 0};
    // Asking for 4 with 2 left answers 2, and at the end 0, where the typed loads throw.
    EXPECT_EQ(2u, loader.ar.Read(buffer, 4));
    EXPECT_EQ(9, buffer[0]);
    EXPECT_EQ(0u, loader.ar.Read(buffer, 4));
}

TEST_F(Archives, ATwiceMarkedLengthIsRefusedAsABadFormat)
{
    // After FF, the two-byte length FFFE is what marks a wide text. Here the same FF, FE FF comes
    // a second time where the length should stand.
    Loader loader({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x01, 'a', 0});
    CString text(L"sentinel");
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { loader.ar >> text; }));
    EXPECT_EQ(CString(L"sentinel"), text);
}

TEST_F(Archives, StoringToAFileIsBufferedUntilFlushOrClose)
{
    const wchar_t* path = L"C:\\data\\store.bin";
    // Resolving a path does not create the folders above a file, so the test has to make this one.
    ASSERT_TRUE(CreateDirectoryW(L"C:\\data", nullptr));
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << 1 << 2;
        EXPECT_FALSE(ar.IsBufferEmpty());
        EXPECT_EQ(0u, file.GetLength()) << "the bytes wait in the archive's buffer";
        ar.Flush();
        EXPECT_TRUE(ar.IsBufferEmpty());
        EXPECT_EQ(8u, file.GetLength());
        ar << CString(L"end");
        ar.Close();
        EXPECT_EQ(nullptr, ar.GetFile());
        // 8 bytes for the two ints, 4 for the mark and length of "end" and 6 for its three units.
        EXPECT_EQ(18u, file.GetLength());
        EXPECT_EQ(CArchiveException::genericException, ArchiveCause([&] { ar << 3; }))
            << "a closed archive refuses";
    }
    {
        // The destructor closes an archive that is still open.
        CFile file(path, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate);
        file.SeekToEnd();
        {
            CArchive ar(&file, CArchive::store);
            ar << static_cast<WORD>(0xBEEF);
        }
        EXPECT_EQ(20u, file.GetLength());
        // Unless it was made not to flush when destroyed.
        {
            CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
            ar << static_cast<WORD>(0xDEAD);
        }
        // The two bytes of 0xDEAD were still in the buffer and were dropped with the archive.
        EXPECT_EQ(20u, file.GetLength());
    }
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    int a = 0, b = 0;
    CString text;
    WORD w = 0;
    // Reads the whole file in store order; 0xBEEF directly after the text shows that the abandoned
    // WORD left no trace.
    ar >> a >> b >> text >> w;
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, b);
    EXPECT_EQ(CString(L"end"), text);
    EXPECT_EQ(0xBEEF, w);
}

TEST_F(Archives, ClosingALoadingArchiveLeavesTheFileJustPastWhatWasLoaded)
{
    const std::vector<BYTE> bytes(1000, 7);
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    {
        // The buffer of 256 makes the archive read ahead of the 4 bytes it needs. Close has to
        // move the file back, or its position would show the read-ahead.
        CArchive ar(&file, CArchive::load, 256);
        int i = 0;
        ar >> i;
        EXPECT_EQ(0x07070707, i);
        ar.Close();
    }
    EXPECT_EQ(4u, file.GetPosition()) << "the bytes read ahead are given back";
}

TEST_F(Archives, LargeStoresAndLoadsCrossTheBuffer)
{
    std::vector<BYTE> big(10000);
    // A multiplier of 31 makes bytes 128 apart differ, so a buffer block lost or repeated cannot
    // go unnoticed.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 31);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, 128);
        // The int in front puts the big block off the buffer's boundary, so its write and read
        // begin with a partly used buffer.
        ar << 5;
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        for (int i = 0; i < 100; ++i)
            ar << i;
    }
    EXPECT_EQ(4u + 10000u + 400u, file.GetLength());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 128);
    int first = 0;
    ar >> first;
    EXPECT_EQ(5, first);
    std::vector<BYTE> back(big.size());
    EXPECT_EQ(big.size(), ar.Read(back.data(), static_cast<UINT>(back.size())));
    EXPECT_EQ(big, back);
    for (int i = 0; i < 100; ++i) {
        int v = -1;
        ar >> v;
        // Stops at the first wrong value, since a slip in the stream would make all later ones
        // wrong as well.
        ASSERT_EQ(i, v);
    }
}

TEST_F(Archives, ExceptionsSayWhatWentWrong)
{
    // Built on the stack, so it is not deleted, unlike the thrown one below, which arrives as a
    // pointer.
    CArchiveException e(CArchiveException::endOfFile, L"C:\\data\\x.bin");
    wchar_t text[128];
    ASSERT_TRUE(e.GetErrorMessage(text, 128));
    EXPECT_STREQ(L"An attempt was made to access C:\\data\\x.bin past its end.", text);
    CArchiveException unnamed(CArchiveException::readOnly);
    ASSERT_TRUE(unnamed.GetErrorMessage(text, 128));
    EXPECT_STREQ(L"An attempt was made to write to an unnamed file while it was being read.", text);
    try {
        AfxThrowArchiveException(CArchiveException::badSchema);
    } catch (CException* thrown) {
        // The handler takes the base class, so the cast shows that the thrown object is still the
        // derived one.
        EXPECT_NE(nullptr, dynamic_cast<CArchiveException*>(thrown)) << "caught as its base";
        thrown->Delete();
    }
}

// ---- CMemFile ----------------------------------------------------------------------------

TEST_F(Archives, AMemoryFileGrowsAndZeroFillsAGapLeftByASeek)
{
    CMemFile file(16);
    EXPECT_EQ(0u, file.GetLength());
    const char abc[] = "abc";
    file.Write(abc, 3);
    EXPECT_EQ(10u, file.Seek(10, CFile::begin)) << "a seek past the end is allowed";
    file.Write(abc, 3);
    EXPECT_EQ(13u, file.GetLength());
    std::vector<BYTE> bytes = BytesOf(file);
    // The first write covers bytes 0 to 2 and the second 10 to 12; the seven bytes between must
    // read as 0.
    EXPECT_EQ((std::vector<BYTE>{'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c'}), bytes);
    BYTE one = 0;
    EXPECT_EQ(0u, file.Read(&one, 1)) << "at the end";

    // The position was 13 after the read, so shortening to 2 has to pull it back.
    file.SetLength(2);
    EXPECT_EQ(2u, file.GetLength());
    EXPECT_EQ(2u, file.GetPosition()) << "the position is kept inside the file";
    file.SetLength(4);
    // The file held "c" at index 2 before it was cut; growing it again must show 0 there, not the
    // old byte.
    EXPECT_EQ((std::vector<BYTE>{'a', 'b', 0, 0}), BytesOf(file));
}

TEST_F(Archives, AMemoryFileRefusesASeekBeforeItsStart)
{
    CMemFile file;
    file.Write("abcd", 4);
    try {
        // From position 4 this would land on -1. The refusal must leave the position at 4.
        file.Seek(-5, CFile::current);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::badSeek, e->m_cause);
        e->Delete();
    }
    EXPECT_EQ(4u, file.GetPosition());
    // Counted from the end: 4 - 3 = 1, which is inside the file and allowed.
    EXPECT_EQ(1u, file.Seek(-3, CFile::end));
    EXPECT_FALSE(file.Open(L"C:\\any.bin", CFile::modeRead)) << "a memory file opens nothing";
}

TEST_F(Archives, AMemoryFileOverAFixedBufferCannotGrow)
{
    BYTE buffer[4] = {1, 2, 3, 4};
    // No growth step is given, which makes the four bytes both the content and the limit.
    CMemFile file(buffer, sizeof buffer);
    EXPECT_EQ(4u, file.GetLength()) << "a fixed buffer is the file's content";
    file.Seek(2, CFile::begin);
    try {
        // Needs bytes 2 to 4 where the last is 3. The write must fail as a whole; even the two
        // bytes that would fit stay unwritten.
        file.Write("xyz", 3);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::diskFull, e->m_cause);
        e->Delete();
    }
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4}), std::vector<BYTE>(buffer, buffer + 4)) << "nothing written";
    file.Seek(0, CFile::begin);
    file.Write("xy", 2);
    EXPECT_EQ((std::vector<BYTE>{'x', 'y', 3, 4}), std::vector<BYTE>(buffer, buffer + 4));
    // The file gives back the very buffer it was lent, which remains the test's own array.
    EXPECT_EQ(buffer, file.Detach());
}

TEST_F(Archives, AMemoryFileThatGrowsOutOfALentBufferLeavesTheBufferAlone)
{
    BYTE buffer[4] = {9, 9, 9, 9};
    CMemFile file(buffer, sizeof buffer, 8);
    EXPECT_EQ(0u, file.GetLength()) << "a growable lent buffer starts empty";
    file.Write("ab", 2);
    EXPECT_EQ('a', buffer[0]);
    // 2 + 6 = 8 bytes no longer fit in 4, so the content moves to a block of the file's own, and
    // the lent buffer keeps just the "ab" written earlier.
    file.Write("cdefgh", 6);
    EXPECT_EQ(8u, file.GetLength());
    EXPECT_EQ((std::vector<BYTE>{'a', 'b', 9, 9}), std::vector<BYTE>(buffer, buffer + 4));
    BYTE* own = file.Detach();
    ASSERT_NE(nullptr, own);
    EXPECT_NE(buffer, own);
    EXPECT_EQ(0, std::memcmp(own, "abcdefgh", 8));
    // After Detach the block belongs to the caller, who has to release it with free.
    std::free(own);
    EXPECT_EQ(0u, file.GetLength()) << "detached: the file is empty";
}

TEST_F(Archives, AnArchiveNeedsAFile)
{
    try {
        // The constructor itself must throw, so no archive without a file ever exists; FAIL is
        // reached only if it does not.
        CArchive ar(nullptr, CArchive::store);
        FAIL() << "no exception";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

}  // namespace
