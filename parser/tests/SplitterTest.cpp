#include "parser/engine/RecordSplitter.h"
#include "parser/tests/ReferenceSplitter.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace parser {
namespace {

using Fields = std::vector<std::string>;

// With `padding`, the record is followed by those bytes, which the splitter is told it may read
// (as it may after a record in the reader's buffer); they must change nothing.
Fields splitAll(std::string_view record, std::string_view delim, bool pair,
                std::string_view padding = {}) {
    const std::string buffer = std::string(record) + std::string(padding);
    const std::string_view text(buffer.data(), record.size());
    FieldList list;
    RecordSplitter splitter;
    EXPECT_TRUE(splitter.split(text, delim, pair, list, !padding.empty()));
    Fields out;
    for (size_t i = 0; i < list.count(); ++i) {
        const std::string_view field = list.text(text, i);
        const bool paired =
            field.size() >= 2 && (field[0] == '"' || field[0] == '\'') && field.back() == field[0];
        EXPECT_EQ(list[i].paired, paired) << "field " << i << " [" << field << "]";
        out.emplace_back(field);
    }
    return out;
}

struct SplitCase {
    const char* record;
    const char* delim;
    bool pair;
    Fields stored;
};

const SplitCase CASES[] = {
    // Quotes pair and keep their quotes; with pairing off they are ordinary text.
    {R"(a,"b,c",d)", ",", true, {"a", R"("b,c")", "d"}},
    {R"(a,"b,c",d)", ",", false, {"a", R"("b)", R"(c")", "d"}},
    {R"('x',"y")", ",", true, {"'x'", R"("y")"}},
    {R"("a'b",c)", ",", true, {R"("a'b")", "c"}},
    {R"('a"b',c)", ",", true, {R"('a"b')", "c"}},
    // Empty fields: leading and doubled delimiters count, a trailing one does not.
    {"a,,b", ",", true, {"a", "", "b"}},
    {",a", ",", true, {"", "a"}},
    {"a,b,", ",", true, {"a", "b"}},
    {"a,b,,", ",", true, {"a", "b", ""}},
    {"a,b, ", ",", true, {"a", "b"}},
    // Leading blanks of every field go, trailing ones stay.
    {"  a , b", ",", true, {"a ", "b"}},
    {" \t\r\n\v\fa", ",", true, {"a"}},
    {"", ",", true, {}},
    {"   ", ",", true, {}},
    // After a closing quote the next character starts the next take unless it is the delimiter.
    {R"("abc"xyz,d)", ",", true, {R"("abc")", "xyz", "d"}},
    {R"("abc" ,d)", ",", true, {R"("abc")", "", "d"}},
    {R"("a""b",c)", ",", true, {R"("a")", R"("b")", "c"}},
    {R"("abc")", ",", true, {R"("abc")"}},
    {R"("",x)", ",", true, {R"("")", "x"}},
    {R"(x, "a,b" ,y)", ",", true, {"x", R"("a,b")", "", "y"}},
    // An unclosed quote makes a plain field; so does a quote that is not first.
    {R"("abc,d)", ",", true, {R"("abc)", "d"}},
    {R"(ab"c,d)", ",", true, {R"(ab"c)", "d"}},
    {R"(ab"c,d"e)", ",", true, {R"(ab"c)", R"(d"e)"}},
    {R"(")", ",", true, {R"(")"}},
    {R"(",")", ",", false, {R"(")", R"(")"}},
    // Blank delimiters collapse, because the blanks before each field are removed.
    {"a\t\tb", "\t", true, {"a", "b"}},
    {"a   b c ", " ", true, {"a", "b", "c"}},
    {"a\t b\t", "\t", true, {"a", "b"}},
    // A delimiter of several characters is matched and consumed whole.
    {"a<>b<>c", "<>", true, {"a", "b", "c"}},
    {"a<b<>c", "<>", true, {"a<b", "c"}},
    {R"("x"<>y)", "<>", true, {R"("x")", "y"}},
    {R"("x"<y)", "<>", true, {R"("x")", "<y"}},
    {"<>a", "<>", true, {"", "a"}},
    {"a<>", "<>", true, {"a"}},
    {"a<", "<>", true, {"a<"}},
    {"a<<>>b", "<>", true, {"a<", ">b"}},
    // An empty delimiter never matches; paired quotes still end a field.
    {"a,b c", "", true, {"a,b c"}},
    {"'a'b", "", true, {"'a'", "b"}},
    {R"("x" y)", "", true, {R"("x")", "y"}},
    {R"("x" y)", "", false, {R"("x" y)"}},
    // A delimiter that is a quote character loses ties to the quote.
    {R"(a"b)", R"(")", true, {"a", "b"}},
    {R"("a"b)", R"(")", true, {R"("a")", "b"}},
    {R"("ab)", R"(")", true, {"", "ab"}},
};

TEST(Splitter, RecordsGiveTheirFields) {
    for (const auto& c : CASES) {
        EXPECT_EQ(splitAll(c.record, c.delim, c.pair), c.stored)
            << "record [" << c.record << "] delim [" << c.delim << "] pair " << c.pair;
    }
}

TEST(Splitter, TableAgreesWithTheReference) {
    for (const auto& c : CASES) {
        EXPECT_EQ(test::referenceSplit(c.record, c.delim, c.pair), c.stored) << c.record;
    }
}

TEST(Splitter, RandomRecordsAgreeWithTheReference) {
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    const std::string alphabet = "ab ,;\"'\t<>";
    const std::string delims[] = {",", ";", " ", "\t", "<>", ",,", "\"", "'", "", "a<"};
    for (int i = 0; i < 20000; ++i) {
        // Mostly short records; some long enough for several 64-byte blocks and a partial one.
        std::string record(rng() % (i % 8 == 0 ? 200 : 24), ' ');
        for (char& ch : record) {
            ch = alphabet[rng() % alphabet.size()];
        }
        const std::string& delim = delims[rng() % std::size(delims)];
        const bool pair = rng() % 4 != 0;
        const Fields expected = test::referenceSplit(record, delim, pair);
        ASSERT_EQ(splitAll(record, delim, pair), expected)
            << "seed " << seed << " record [" << record << "] delim [" << delim << "] pair "
            << pair;
        // Quotes and delimiters after the end, as the next record in a buffer would have them.
        const std::string padding(RecordSplitter::kPadding, "\"',;<>"[i % 6]);
        ASSERT_EQ(splitAll(record, delim, pair, padding), expected)
            << "padded, seed " << seed << " record [" << record << "] delim [" << delim << "] pair "
            << pair;
    }
}

TEST(Splitter, FieldListGrowsInStepsOfTwenty) {
    for (size_t n : {19u, 20u, 21u, 40u, 41u, 1000u}) {
        std::string record;
        for (size_t i = 0; i < n; ++i) {
            record += (i ? "," : "") + std::to_string(i);
        }
        FieldList list;
        RecordSplitter splitter;
        ASSERT_TRUE(splitter.split(record, ",", true, list));
        ASSERT_EQ(list.count(), n);
        EXPECT_EQ(list.text(record, n - 1), std::to_string(n - 1));
    }
}

TEST(Splitter, FailedGrowthKeepsTheFieldsTaken) {
    struct Limit {
        size_t limit;
        size_t fields;
        size_t counted;
        bool ok;
    };
    for (auto [limit, fields, counted, ok] :
         {Limit{10, 5, 0, false}, Limit{20, 19, 19, true}, Limit{20, 25, 20, false},
          Limit{40, 45, 40, false}, Limit{60, 45, 45, true}}) {
        std::string record(fields, 'x');
        FieldList list;
        list.setEntryLimit(limit);
        // Every "x" is a delimiter at the front of the work text: one empty field each.
        RecordSplitter splitter;
        EXPECT_EQ(splitter.split(record, "x", true, list), ok) << limit << " " << fields;
        EXPECT_EQ(list.count(), counted) << limit << " " << fields;
    }
}

} // namespace
} // namespace parser
