#include <Support/TestSeed.h>
#include <Text/LinkScanner.h>
#include <Text/NSDataDetector.h>

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;
using quib::LinkScanner;
using quib::tests::TestSeed;

namespace {

const NSDataDetector &links()
{
    return NSDataDetector::sharedDetector(NSDataDetector::CheckingType::Link);
}

/// The text with each link between ⟦ and ⟧.
QString shown(QStringView text, const QList<NSTextCheckingResult> &matches)
{
    QString out;
    qint64 done = 0;
    for (const NSTextCheckingResult &match : matches) {
        out += text.sliced(done, match.range().location - done);
        out += u'⟦' + text.sliced(match.range().location, match.range().length).toString() + u'⟧';
        done = match.range().limit();
    }
    return out + text.sliced(done).toString();
}

/// Finds links in the marked text without its marks, and puts the marks back.
QString found(const QString &marked)
{
    QString text = marked;
    text.remove(u'⟦').remove(u'⟧');
    return shown(text, links().matchesInString(text, 0, {0, text.size()}));
}

void expectFound(std::initializer_list<const char16_t *> markedTexts)
{
    for (const char16_t *text : markedTexts) {
        const QString marked = QString::fromUtf16(text);
        EXPECT_EQ(found(marked).toStdString(), marked.toStdString());
    }
}

QString urlOf(const QString &text)
{
    const auto match = links().firstMatchInString(text, 0, {0, text.size()});
    return match ? QString::fromLatin1(match->URL().toEncoded()) : u"none"_s;
}

TEST(LinkDetector, TakesAddressesWithAScheme)
{
    expectFound({
        u"⟦http://example.com⟧",
        u"see ⟦https://example.com/a/b.html?q=1&r=%20#part⟧ there",
        u"⟦HTTPS://EXAMPLE.COM/⟧",
        u"⟦ftp://files.example.org/pub/⟧ and ⟦sftp://joe@example.org:2222/~joe⟧",
        u"⟦http://user:secret@example.com:8080/x⟧",
        u"⟦http://localhost⟧ ⟦http://localhost:3000/a⟧ ⟦http://nas/share⟧",
        u"⟦http://127.0.0.1:8080/⟧ ⟦http://192.168.0.1⟧",
        u"⟦http://[::1]:8080/a⟧ ⟦http://[2001:db8::7]⟧",
        u"⟦file:///home/joe/My%20File.txt⟧ ⟦file://server/share/a⟧",
        u"⟦quib://x-callback-url/open-note?id=7A-1⟧",
        u"⟦git+ssh://git@example.com/a.git⟧ ⟦obsidian://open?vault=a⟧ ⟦app://?x=1⟧",
        u"⟦mailto:joe@example.com⟧ ⟦mailto:joe@example.com?subject=Hi%20there⟧ ⟦tel:+39-055-1234567⟧ ⟦tel:112⟧",
        u"⟦http://a_b.example.com/x⟧",
        u"⟦http://example.com:80⟧: here",
        u"⟦http://example.com./root⟧",
        u"⟦http://example.com?q=1⟧ ⟦http://example.com#top⟧ ⟦http://example.com/#/route⟧",
        u"⟦http://web.example.org/2020/http://example.com/x⟧",
        u"⟦http://example.com/100%⟧ ⟦http://example.com/a,b;c=d⟧ ⟦http://example.com/a_b-c~d+e@f!g$h*i⟧",
        u"⟦https://example.com/?a[]=1&b[2]=3⟧ ⟦https://example.com/{id}/x⟧",
    });
}

TEST(LinkDetector, LeavesWhatIsNoAddress)
{
    expectFound({
        u"http://",
        u"http:// example",
        u"http:///path",
        u"http://.com http://-a.com http://a..b",
        u"http://1.2.3 http://300.1.1.1 http://12345",
        u"http://[::1 http://[zz]x",
        u"x://one-letter std::cout a:b c:\\folder",
        u"://x :// //example.com/a",
        u"ahttp//x http:/x",
        u"javascript://example.com data://x vbscript://x",
        u"mailto: mailto:joe mailto:@example.com",
        u"tel: tel:12 tel:abc hotel:1234 tel:555x",
        u"foo://) foo://, foo://...",
        u"http://http://",
    });
    expectFound({u"http://⟦http://example.com⟧"});
}

TEST(LinkDetector, TakesBareDomainsThatReadersTakeForLinks)
{
    expectFound({
        u"⟦www.example.com/path⟧ ⟦www.example.zip⟧ ⟦WWW.EXAMPLE.COM⟧",
        u"⟦example.com⟧ ⟦Example.com⟧ ⟦EXAMPLE.COM⟧ ⟦example.co.uk⟧ ⟦mail.example.org⟧",
        u"⟦example.com:8080⟧ ⟦example.com:8080/x⟧ ⟦example.com/⟧ ⟦example.com/~joe⟧ ⟦example.com?q=1⟧ ⟦example.com#a⟧",
        u"⟦corriere.it⟧ ⟦lemonde.fr⟧ ⟦spiegel.de⟧ ⟦example.io⟧ ⟦vg.no⟧ ⟦x.com⟧ ⟦163.com⟧",
        u"⟦docs.rs/serde⟧ ⟦t.me/joe⟧ ⟦example.sh/install⟧ ⟦example.page/a⟧ ⟦t.co/abc⟧ ⟦asp.net/mvc⟧",
        u"⟦example.co.id⟧ ⟦example.com.my⟧",
        u"(⟦example.com⟧), [⟦example.com⟧]; \"⟦example.com⟧\" <⟦example.com⟧> *⟦example.com⟧* _⟦example.com⟧_",
        u"::⟦example.com⟧:: ~⟦example.com⟧~ -⟦example.com⟧- Site:⟦example.com⟧, ⟦example.com⟧'s",
        u"⟦bücher.de⟧ ⟦пример.рф⟧ ⟦例子.中国⟧ ⟦παράδειγμα.com⟧",
    });
}

TEST(LinkDetector, LeavesFilesNumbersAndSentences)
{
    expectFound({
        u"e.g. i.e. etc. a.m. p.m. U.S.A. Ph.D. vs. No.5",
        u"1.5.2 v1.2 10.000,50 3.14 12.30 192.168.0.1",
        u"file.txt main.cpp node.js README.md readme.md script.sh notes.app archive.zip movie.mov main.rs main.py",
        u"Makefile.in configure.ac Makefile.am main.cc lib.so model.pm x.ps messages.mo photo.jpg index.html a.pl",
        u"asp.net ASP.NET VB.NET java.io System.IO",
        u"Notes.app/Contents README.md#usage readme.md/x foo.zip/a main.rs:12",
        u"object.id user.name self.page item.date list.map event.target window.open this.is my.style window.mw "
        u"sendmail.cf do.it to.be",
        u"console.log(x) list.com(1) foo.it=3 a.be(2) example.com(x)",
        u"end.It goes on.So it does.In the end",
        u"com co.uk .com www. www.x",
        u"a.b a.b.c example.invalidsuffix localhost localhost:3000",
        u"path/to/example.com $example.com x=example.com #example.com @example.com",
        u"my_file.com example.com_x -.com ..com example..com",
        u"1.st 2.nd 10.am",
    });
}

TEST(LinkDetector, TakesAddressesOfMail)
{
    expectFound({
        u"⟦joe@example.com⟧ ⟦joe.bloggs+notes@mail.example.co.uk⟧, ⟦JOE_1@EXAMPLE.ORG⟧.",
        u"(⟦joe@example.com⟧) <⟦joe@example.com⟧> _⟦joe@example.com⟧_ *⟦joe@example.com⟧* Mail:⟦joe@example.com⟧:",
        u"⟦joe@example.md⟧ ⟦a@x.io⟧",
        u"joe@ @joe joe@localhost joe@1.2.3 a@b.c pkg@2.0.1 @scope/pkg.js image@2x.png",
        u"git@example.com:joe/x.git a@b.com@c.com joe.@example.com jo..e@example.com joe@my_host.com",
        u"请联系⟦joe@example.com⟧谢谢",
    });
    EXPECT_EQ(urlOf(u"joe@example.com"_s), u"mailto:joe@example.com"_s);
    EXPECT_EQ(urlOf(u"100%@example.com"_s), u"mailto:100%25@example.com"_s);
    EXPECT_EQ(urlOf(u"käse@bücher.de"_s), u"mailto:k%C3%A4se@xn--bcher-kva.de"_s);
}

TEST(LinkDetector, KeepsInnerBracketsAndDropsOuterOnes)
{
    expectFound({
        u"(see ⟦http://example.com/c_(d)⟧)",
        u"(⟦http://example.com⟧) [⟦http://example.com/x⟧] {⟦http://example.com/x⟧}",
        u"[title](⟦http://example.com/a_(b)⟧) more",
        u"[[⟦http://example.com/a⟧]] (⟦http://example.com/a⟧),(⟦http://example.com/b⟧)",
        u"⟦http://example.com/a(b(c)d)e⟧)f ⟦http://example.com/(a[b]c)⟧]",
        u"⟦http://example.com/a⟧( ⟦http://example.com/a(b⟧",
        u"⟦http://example.com⟧(see)",
        u"⟦www.example.com/a_(b)⟧)",
    });
}

TEST(LinkDetector, LeavesPunctuationAndMarkersToTheSentence)
{
    expectFound({
        u"⟦http://example.com⟧. ⟦http://example.com/a⟧, ⟦http://example.com/a⟧; ⟦http://example.com/a⟧: "
        u"⟦http://example.com/a⟧?!",
        u"⟦http://example.com/a⟧... ⟦http://example.com/a⟧… ⟦http://example.com/a.html⟧.",
        u"'⟦http://example.com/a⟧' '⟦http://example.com/a⟧'+x \"⟦http://example.com/a⟧\" `⟦http://example.com/a⟧`",
        u"«⟦http://example.com/a⟧» “⟦http://example.com/a⟧” ‘⟦http://example.com/a⟧’",
        u"<⟦http://example.com/a⟧> <a href='⟦http://example.com/a⟧'>text</a>",
        u"*⟦http://example.com/a⟧* _⟦http://example.com/a⟧_ -⟦http://example.com/a⟧- /⟦http://example.com/a⟧/ "
        u"::⟦http://example.com/a⟧::",
        u"⟦http://example.com/a_⟧ ⟦http://example.com/a-⟧ ⟦http://example.com/a/⟧",
        u"⟦http://example.com/a⟧|⟦http://example.com/b⟧ "
        u"⟦http://example.com/a⟧,⟦http://example.com/b⟧;⟦https://example.com/c⟧",
        u"⟦http://example.com/a⟧—which ⟦http://example.com/a–b⟧",
        u"⟦http://example.com/a⟧\n⟦http://example.com/b⟧\t⟦http://example.com/c⟧\u00A0x\u2028⟦http://example.com/"
        u"d⟧\u200Bx",
        u"看⟦http://example.com/a⟧。（⟦http://example.com/b⟧），再见",
        u"⟦http://example.com/a⟧\uFFFC\uFEFF⟦http://example.com/b⟧",
    });
}

TEST(LinkDetector, BeginsAndEndsAtWords)
{
    expectFound({
        u"xexample.com:y",
        u"a_http://example.com",
        u"1http://example.com",
        u"Look.⟦http://example.com⟧",
        u"前往⟦example.com⟧查看",
        u"⟦example.com⟧에서 ⟦http://example.com⟧으로",
        u"請看⟦http://example.com/a⟧",
        u"日本⟦example.jp⟧です",
        u"éhttp://example.com",
        u"⟦example.com⟧\U0001F600",
        u"\U0001F600⟦example.com⟧",
    });
}

TEST(LinkDetector, GivesUrlsThatCanBeFollowed)
{
    struct Case
    {
        const char16_t *text;
        const char *url;
    };
    const Case cases[] = {
        {u"HTTP://Example.com/Path", "http://example.com/Path"},
        {u"example.com", "http://example.com"},
        {u"www.example.com/a b", "http://www.example.com/a"},
        {u"http://bücher.de/käse?q=ü#ä", "http://xn--bcher-kva.de/k%C3%A4se?q=%C3%BC#%C3%A4"},
        {u"пример.рф/путь", "http://xn--e1afmkfd.xn--p1ai/%D0%BF%D1%83%D1%82%D1%8C"},
        {u"http://example.com/100%/a%20b", "http://example.com/100%25/a%20b"},
        {u"http://example.com/{a}", "http://example.com/%7Ba%7D"},
        {u"http://example.com/\U0001F600", "http://example.com/%F0%9F%98%80"},
        {u"http://[2001:DB8::7]:80/", "http://[2001:db8::7]:80/"},
        {u"tel:+39-055-123", "tel:+39-055-123"},
        {u"quib://x-callback-url/create?title=a%20b", "quib://x-callback-url/create?title=a%20b"},
        {u"file:///home/a b", "file:///home/a"},
    };
    for (const Case &test : cases) {
        EXPECT_EQ(urlOf(QString::fromUtf16(test.text)).toStdString(), test.url);
    }
}

TEST(LinkDetector, SeesNothingOutsideOfTheRange)
{
    const QString text = u"xhttp://example.com/path.org"_s;
    const auto in = [&text](qint64 location, qint64 length) {
        const NSRange match = links().rangeOfFirstMatchInString(text, 0, {location, length});
        return match.isFound() ? text.mid(match.location, match.length) : u"none"_s;
    };
    EXPECT_EQ(in(0, text.size()), u"xhttp://example.com/path.org"_s) << "a scheme of its own";
    EXPECT_EQ(in(1, text.size()), u"http://example.com/path.org"_s) << "the start is a boundary, the length is cut";
    EXPECT_EQ(in(1, 18), u"http://example.com"_s);
    EXPECT_EQ(in(1, 17), u"http://example.co"_s) << "the end is a boundary";
    EXPECT_EQ(in(8, 11), u"example.com"_s) << "the slashes in front are not seen";
    EXPECT_EQ(in(1, 7), u"none"_s);
    EXPECT_EQ(in(100, 5), u"none"_s);
}

TEST(LinkDetector, StopsWhenToldTo)
{
    const QString text = u"a.com b.com c.com"_s;
    int calls = 0;
    links().enumerateMatchesInString(text, 0, {0, text.size()}, [&calls](const NSTextCheckingResult &, bool *stop) {
        ++calls;
        *stop = calls == 2;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(links().numberOfMatchesInString(text, 0, {0, text.size()}), 3);
}

TEST(LinkDetector, TakesNoAddressBeyondTheLimit)
{
    const QString fits = u"http://a.b/"_s + QString(LinkScanner::kLongestLink - 11, u'x');
    EXPECT_EQ(links().rangeOfFirstMatchInString(fits, 0, {0, fits.size()}), (NSRange{0, LinkScanner::kLongestLink}));
    const QString longer = fits + u'x';
    EXPECT_EQ(links().numberOfMatchesInString(longer, 0, {0, longer.size()}), 0);
    const QString behind = longer + u" http://a.b"_s;
    EXPECT_EQ(links().numberOfMatchesInString(behind, 0, {0, behind.size()}), 1);
}

qint64 workFor(const QString &text)
{
    LinkScanner scanner(text);
    while (scanner.next()) {
    }
    return scanner.workDone();
}

TEST(LinkDetector, WorksInProportionToTheText)
{
    constexpr qint64 kLooksPerUnit = 40;
    constexpr size_t kLongOnes = 8; ///< the first pieces fill a longer line
    const char16_t *const pieces[] = {
        u":",
        u".",
        u"@",
        u"a.",
        u"(",
        u"http://",
        u"a",
        u"-",
        u"_",
        u"%",
        u"/",
        u"'",
        u"a@",
        u"a@b.",
        u"a:",
        u"tel:",
        u"mailto:",
        u"mailto:a@",
        u"http://a@",
        u"http://a",
        u"http://a,",
        u"http://a.b,",
        u"http://a.b/,",
        u"http://a.b/(",
        u"http://[",
        u"www.",
        u"www.a.com",
        u"a.com",
        u"a.com,",
        u"a.com(",
        u"a.com:",
        u"中a.com",
        u"a中.",
        u"中",
        u"😀",
        u"\xD800",
        u"http://a.b/......",
        u"'http://a.b/",
        u"_http://a.b_",
        u"http://a.b:99999",
        u"ab.c-.",
        u"a.com.",
        u"tel:123-.",
        u"ab://",
        u"javascript://",
        u"http://a.b/)",
        u"a.com/x)",
        u"a@b.com",
        u"a@b.com中",
        u"http://a中",
        u"a+",
        u"한a.com/",
    };
    qsizetype units = 1'000'000;
    for (const char16_t *piece : pieces) {
        units = piece == pieces[kLongOnes] ? 200'000 : units;
        const QString unit = QString::fromUtf16(piece);
        const QString text = unit.repeated(units / unit.size());
        const qint64 whole = workFor(text);
        EXPECT_LE(whole, kLooksPerUnit * text.size()) << unit.toStdString();
        EXPECT_LE(whole, 21 * workFor(text.first(text.size() / 10)) / 2 + 100'000) << unit.toStdString();
    }
}

/// The rule for paths said slowly: the longest start of the token in which no bracket closes that was not opened,
/// without the punctuation at its end.
QString tailByModel(const QString &token)
{
    qsizetype limit = 0;
    for (; limit < token.size(); ++limit) {
        const QString start = token.first(limit + 1);
        const bool closes = start.count(u')') > start.count(u'(') || start.count(u']') > start.count(u'[') ||
                            start.count(u'}') > start.count(u'{');
        if (closes || QStringView(u"<>\"`|\\ \n").contains(start.back())) {
            break;
        }
    }
    QString tail = token.first(limit);
    while (!tail.isEmpty() && QStringView(u".,;:!?'*([{").contains(tail.back())) {
        tail.chop(1);
    }
    return tail;
}

TEST(LinkDetector, EndsPathsWhereThePlainRuleDoes)
{
    const TestSeed seed;
    auto random = seed.generator();
    const QStringView alphabet = u"ab1()[]{}.,;:!?'*/-_%&=<>\"`|\\ \n";
    for (int round = 0; round < 20'000; ++round) {
        QString token;
        for (auto left = random() % 14; left > 0; --left) {
            token.append(alphabet[static_cast<qsizetype>(random() % static_cast<unsigned>(alphabet.size()))]);
        }
        const QString text = u"http://h.example/x" + token;
        const QString expected = u"http://h.example/x" + tailByModel(token);
        const NSRange match = links().rangeOfFirstMatchInString(text, 0, {0, text.size()});
        ASSERT_EQ(match, (NSRange{0, expected.size()})) << text.toStdString();
    }
}

TEST(LinkDetector, FindsInALinkItselfAndInAnyTextOnlyGoodOnes)
{
    const TestSeed seed;
    auto random = seed.generator();
    const std::array<QStringView, 32> words{
        {u"http://", u"https:", u"//",   u"www.", u"example", u".com", u".co.uk",  u"@", u"joe",    u" ",    u"\n",
         u"(",       u")",      u"[",    u"]",    u".",       u":",    u"/",       u"_", u"-",      u"'",    u"中",
         u"에서",    u"é",      u"8080", u"?a=1", u"#",       u"tel:", u"mailto:", u"~", u"\xD800", u"ab://"}};
    for (int round = 0; round < 20'000; ++round) {
        QString text;
        for (auto left = random() % 16; left > 0; --left) {
            text.append(words[random() % words.size()]);
        }
        qint64 done = 0;
        for (const auto &match : links().matchesInString(text, 0, {0, text.size()})) {
            ASSERT_GE(match.range().location, done);
            ASSERT_GT(match.range().length, 0);
            done = match.range().limit();
            ASSERT_LE(done, text.size());
            ASSERT_TRUE(match.URL().isValid()) << text.toStdString();
            ASSERT_FALSE(match.URL().isRelative()) << text.toStdString();
            // What was found is found again when nothing stands around it.
            const QString alone = text.mid(match.range().location, match.range().length);
            const auto again = links().firstMatchInString(alone, 0, {0, alone.size()});
            ASSERT_TRUE(again) << text.toStdString() << " | " << alone.toStdString();
            ASSERT_EQ(again->range(), (NSRange{0, alone.size()})) << text.toStdString() << " | " << alone.toStdString();
            ASSERT_EQ(again->URL(), match.URL());
            ASSERT_EQ(links().firstMatchInString(text, 0, match.range()), match);
        }
    }
}

// The texts are found by QUIB_CORPORA; what stands in them was read by hand once.
TEST(LinkDetector, FindsNoFilesInRealTexts)
{
    const QString folder = qEnvironmentVariable("QUIB_CORPORA", QStringLiteral(QUIB_SOURCE_DIR "/../shared/corpora"));
    if (!QFileInfo::exists(folder)) {
        GTEST_SKIP() << "no corpora here";
    }
    const QStringList extensions{u"md"_s, u"js"_s, u"py"_s, u"rs"_s, u"sh"_s, u"txt"_s, u"cc"_s, u"html"_s, u"mw"_s};
    qint64 count = 0;
    QDirIterator files(folder, {u"*.md"_s, u"*.txt"_s, u"*.html"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        LinkScanner scanner(text);
        while (const auto link = scanner.next()) {
            ++count;
            const QString shownLink = text.mid(link->range.location, link->range.length);
            ASSERT_EQ(links().rangeOfFirstMatchInString(shownLink, 0, {0, shownLink.size()}),
                      (NSRange{0, shownLink.size()}))
                << shownLink.toStdString();
            const bool isBare = !shownLink.contains(u':') && !shownLink.contains(u'/') && !shownLink.contains(u'@');
            EXPECT_FALSE(isBare && extensions.contains(shownLink.section(u'.', -1).toLower()))
                << file.fileName().toStdString() << ": " << shownLink.toStdString();
        }
        EXPECT_LE(scanner.workDone(), 40 * (text.size() + 1)) << file.fileName().toStdString();
    }
    EXPECT_GT(count, 3000);
}

} // namespace
