// The common dialog calls: records read into requests and answers written back, scripted
// answers, and clean failures without a dialog provider.

#include "platform/user/CommonDialogCalls.h"

#include "platform/user/DialogProviders.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace user::dialogs;

// Runs each test with no queued answers and no providers, on records whose buffers belong to the
// fixture. Tests then change single fields of ofn or cc.
class CommonDialogCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearScriptedAnswers();
        // install returns the provider it replaces. Providers outlive a test, so TearDown puts
        // these back. That also drops the tests' lambdas, which hold references to their local
        // variables.
        previousFile = fileDialogs().install(nullptr);
        previousColor = colorDialogs().install(nullptr);
        std::memset(file, 0, sizeof file);
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        cc.lStructSize = sizeof cc;
        cc.lpCustColors = custom.data();
    }
    void TearDown() override {
        clearScriptedAnswers();
        fileDialogs().install(previousFile);
        colorDialogs().install(previousColor);
    }

    char file[260];
    char title[64] = {};
    win::OPENFILENAMEA ofn;
    std::array<win::COLORREF, 16> custom{};
    win::CHOOSECOLORA cc;
    ProviderSlot<FileRequest, FileAnswer>::Provider previousFile;
    ProviderSlot<ColorRequest, ColorAnswer>::Provider previousColor;
};

TEST_F(CommonDialogCallsTest, WithoutProviderOrAnswerTheCallsFailCleanly) {
    // With the queue and both provider slots empty, each call returns 0 and reports an
    // initialization error, which sets this apart from a user's cancel, where the error is 0.
    EXPECT_EQ(win::GetOpenFileNameA(&ofn), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), win::CDERR_INITIALIZATION);
    EXPECT_EQ(win::GetSaveFileNameA(&ofn), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), win::CDERR_INITIALIZATION);
    EXPECT_EQ(win::ChooseColorA(&cc), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), win::CDERR_INITIALIZATION);
    EXPECT_STREQ(file, "");
}

TEST_F(CommonDialogCallsTest, MalformedRecordsAreRefusedBeforeAnyDialog) {
    // Both providers count into shown, so the final check for 0 proves that each bad record was
    // turned away before a dialog could open.
    int shown = 0;
    fileDialogs().install([&](const FileRequest&) {
        ++shown;
        return std::optional<FileAnswer>();
    });
    colorDialogs().install([&](const ColorRequest&) {
        ++shown;
        return std::optional<ColorAnswer>();
    });
    EXPECT_EQ(win::GetOpenFileNameA(nullptr), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), win::CDERR_STRUCTSIZE);
    ofn.lStructSize = 12;
    EXPECT_EQ(win::GetOpenFileNameA(&ofn), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), win::CDERR_STRUCTSIZE);
    // This smaller size is accepted, so the check moves on to the null file buffer and the error
    // changes from the structure size to the file name.
    ofn.lStructSize = win::kOpenFileNameSize32;
    ofn.lpstrFile = nullptr;
    EXPECT_EQ(win::GetSaveFileNameA(&ofn), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), win::FNERR_INVALIDFILENAME);
    // A missing custom colour array gives the same code as a missing provider. Here a provider is
    // installed, so the code can only come from the record.
    cc.lpCustColors = nullptr;
    EXPECT_EQ(win::ChooseColorA(&cc), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), win::CDERR_INITIALIZATION);
    EXPECT_EQ(shown, 0);
}

TEST_F(CommonDialogCallsTest, TheProviderGetsTheRecordAsARequestAndItsAnswerIsWrittenBack) {
    FileRequest seen;
    fileDialogs().install([&](const FileRequest& r) {
        seen = r;
        return std::optional<FileAnswer>(FileAnswer{{"C:\\DATA\\photo.jpeg"}, 2});
    });
    std::strcpy(file, "start.txt");
    // Descriptions and patterns alternate, each ended by a NUL, and an empty string ends the list.
    // The literal's own closing NUL supplies that empty string right after "Lone", which therefore
    // has no patterns.
    ofn.lpstrFilter = "Text\0*.txt\0Pictures\0*.jpg;*.jpeg\0Lone\0";
    ofn.nFilterIndex = 0;
    ofn.lpstrInitialDir = "C:\\DATA";
    ofn.lpstrTitle = "Pick one";
    ofn.lpstrDefExt = "txt";
    ofn.Flags = win::OFN_FILEMUSTEXIST | win::OFN_HIDEREADONLY | win::OFN_READONLY;
    ASSERT_EQ(win::GetOpenFileNameA(&ofn), 1);
    EXPECT_EQ(win::CommDlgExtendedError(), 0u);
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(seen.title, "Pick one");
    ASSERT_EQ(seen.filters.size(), 2u); // a description without patterns is dropped
    EXPECT_EQ(seen.filters[1].description, "Pictures");
    EXPECT_EQ(seen.filters[1].patterns, "*.jpg;*.jpeg");
    // Filter indexes count from 1, and the record's 0 reaches the provider as 1.
    EXPECT_EQ(seen.filterIndex, 1);
    EXPECT_EQ(seen.initialDir, "C:\\DATA");
    EXPECT_EQ(seen.fileName, "start.txt");
    EXPECT_EQ(seen.defaultExt, "txt");
    // The call has cleared OFN_READONLY in the record by now, so it is added back to get the flags
    // the provider saw.
    EXPECT_EQ(seen.flags, ofn.Flags | win::OFN_READONLY);

    EXPECT_STREQ(file, "C:\\DATA\\photo.jpeg");
    EXPECT_STREQ(title, "photo.jpeg");
    // Offsets count from 0. "C:\DATA\" takes up positions 0 to 7, so the name starts at 8. The dot
    // after "photo" is at 13, so the extension starts at 14.
    EXPECT_EQ(ofn.nFileOffset, 8);
    EXPECT_EQ(ofn.nFileExtension, 14);
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_EQ(ofn.Flags & win::OFN_READONLY, 0u);

    // The same record is used again, so the path just written back becomes the suggested name of
    // the save request.
    ASSERT_EQ(win::GetSaveFileNameA(&ofn), 1);
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.fileName, "C:\\DATA\\photo.jpeg");
}

TEST_F(CommonDialogCallsTest, CancelLeavesTheRecordAndSetsNoError) {
    // An empty optional from the provider means the user cancelled. The call returns 0 as it does
    // on failure, and only the error value of 0 tells the two apart.
    fileDialogs().install([](const FileRequest&) { return std::optional<FileAnswer>(); });
    std::strcpy(file, "keep.txt");
    EXPECT_EQ(win::GetOpenFileNameA(&ofn), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), 0u);
    EXPECT_STREQ(file, "keep.txt");
}

TEST_F(CommonDialogCallsTest, ScriptedAnswersComeBeforeTheProviderInOrderPerKind) {
    int shown = 0;
    fileDialogs().install([&](const FileRequest&) {
        ++shown;
        return std::optional<FileAnswer>(FileAnswer{{"C:\\shown.txt"}, 0});
    });
    // Each kind has its own queue: the colour answer placed between the two file answers does not
    // hold up the second one.
    queueAnswer("file", "C:\\one.txt");
    queueAnswer("color", "#FF8000");
    queueAnswer("file", "cancel");
    ASSERT_EQ(win::GetSaveFileNameA(&ofn), 1);
    EXPECT_STREQ(file, "C:\\one.txt");
    // In "C:\one.txt" the dot is at position 6, so the extension starts at 7.
    EXPECT_EQ(ofn.nFileExtension, 7);
    // The queued "cancel" is used up by this call and leaves the earlier path in the buffer.
    EXPECT_EQ(win::GetOpenFileNameA(&ofn), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), 0u);
    EXPECT_STREQ(file, "C:\\one.txt");
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(win::GetOpenFileNameA(&ofn), 1); // the queue is empty: the provider shows
    EXPECT_STREQ(file, "C:\\shown.txt");
    EXPECT_EQ(shown, 1);

    // A scripted colour brings no custom colours, so the caller's array must come through
    // unchanged.
    custom[3] = 0x123456;
    ASSERT_EQ(win::ChooseColorA(&cc), 1); // no provider needed for a scripted answer
    EXPECT_EQ(cc.rgbResult, win::RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(custom[3], 0x123456u);
}

TEST_F(CommonDialogCallsTest, AResultLongerThanTheBufferFailsAndSaysTheSizeNeeded) {
    queueAnswer("file", "C:\\a rather long folder name\\and a long file name.text");
    // The array itself is larger, but the call must go by nMaxFile. The needed size comes back in
    // the first two bytes of the buffer, low byte first.
    ofn.nMaxFile = 20;
    EXPECT_EQ(win::GetOpenFileNameA(&ofn), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), win::FNERR_BUFFERTOOSMALL);
    // 54 characters and the closing NUL.
    EXPECT_EQ(static_cast<unsigned char>(file[0]) | static_cast<unsigned char>(file[1]) << 8, 55);
}

TEST_F(CommonDialogCallsTest, SeveralFilesComeBackAsTheFolderAndTheirNames) {
    queueAnswer("file", "C:\\DATA\\a.txt|C:\\DATA\\b.txt");
    // Each call takes one answer from the queue, so the same text is queued once for each of the
    // two calls below.
    queueAnswer("file", "C:\\DATA\\a.txt|C:\\DATA\\b.txt");
    ofn.Flags = win::OFN_ALLOWMULTISELECT | win::OFN_EXPLORER;
    ASSERT_EQ(win::GetOpenFileNameA(&ofn), 1);
    // The folder and its NUL take 8 bytes and each name with its NUL takes 6, which makes 20. The
    // 21st byte is the NUL that closes the list, and the 22nd is the literal's own terminator,
    // matched by the zeroed buffer.
    EXPECT_EQ(std::string(file, 22), std::string("C:\\DATA\0a.txt\0b.txt\0\0", 22));
    EXPECT_EQ(ofn.nFileOffset, 8);
    ofn.Flags = 0; // without multiple selection only the first counts
    ASSERT_EQ(win::GetOpenFileNameA(&ofn), 1);
    EXPECT_STREQ(file, "C:\\DATA\\a.txt");
}

TEST_F(CommonDialogCallsTest, ColourRequestsAndAnswers) {
    ColorRequest seen;
    colorDialogs().install([&](const ColorRequest& r) {
        seen = r;
        // The answer starts from the request's custom colours and changes entry 0, which must then
        // show up in the caller's array.
        ColorAnswer a{0x00FF00, r.custom};
        a.custom[0] = 0xABCDEF;
        return std::optional<ColorAnswer>(a);
    });
    custom[15] = 0x010203;
    // A colour is set here although the flag is missing, so that an initial value of 0 proves the
    // field was ignored. The second call sets the flag, and the same value gets through.
    cc.rgbResult = 0x0000FF;
    cc.Flags = win::CC_SOLIDCOLOR; // no CC_RGBINIT: the dialog starts from black
    ASSERT_EQ(win::ChooseColorA(&cc), 1);
    EXPECT_EQ(seen.initial, 0u);
    EXPECT_EQ(seen.custom[15], 0x010203u);
    EXPECT_EQ(cc.rgbResult, 0x00FF00u);
    EXPECT_EQ(custom[0], 0xABCDEFu);
    cc.Flags = win::CC_RGBINIT;
    cc.rgbResult = 0x0000FF;
    ASSERT_EQ(win::ChooseColorA(&cc), 1);
    EXPECT_EQ(seen.initial, 0x0000FFu);
}

TEST_F(CommonDialogCallsTest, ColourTextsReadAsTheDialogWritesThem) {
    struct Case {
        const char* text;
        std::optional<win::COLORREF> color;
    } cases[] = {
        {"&H0080FF&", 0x0080FF}, {"&h12", 0x12},
        {"#FF8000", 0x0080FF},   {"255", 255},
        {"#FF80", std::nullopt}, {"&H1000000&", std::nullopt},
        {"red", std::nullopt},   {"", std::nullopt},
        {"-1", std::nullopt},
    };
    // The &H form is the colour value itself, with red in the low byte, while the # form puts red
    // first. That is why "#FF8000" and "&H0080FF&" give the same colour. "&H1000000&" is one above
    // the largest 24-bit value and is refused.
    for (const Case& c : cases) {
        EXPECT_EQ(parseColorText(c.text), c.color) << c.text;
        if (c.color) {
            // The written form is not fixed here, only that reading it back gives the same colour.
            EXPECT_EQ(parseColorText(colorText(*c.color)), c.color) << c.text;
        }
    }
    // An answer that is no colour cancels the dialog it was meant for.
    queueAnswer("color", "blue");
    cc.rgbResult = 7;
    // The result looks like a cancel: 0 with no error, and the 7 stays in the record.
    EXPECT_EQ(win::ChooseColorA(&cc), 0);
    EXPECT_EQ(win::CommDlgExtendedError(), 0u);
    EXPECT_EQ(cc.rgbResult, 7u);
}

} // namespace
