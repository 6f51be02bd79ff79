// Size profiles in the settings file: listing, defaults, write order, erasing, the reserved name.
#include "settings/SizeProfiles.h"

#include <gtest/gtest.h>

#include "common/Error.h"
#include "support/TestPaths.h"

namespace brixel {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// ListProfileNames returns sections in file order but skips every section named Settings in any
// case and the one with an empty name, as [SETTINGS], [settings] and [] show.
TEST(SizeProfiles, NamesInFileOrderWithoutAnySettingsSection) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp",
             "[Groot]\nFoto_breedte=1024\n[SETTINGS]\nHost=x\n[msn foto's]\n[settings]\n[Klein]\n[]\n");
  EXPECT_EQ(ListProfileNames(IniFile(dir / "brixel.crp")), (std::vector<std::string>{"Groot", "msn foto's", "Klein"}));
}

// Without a file there are no profiles; kDefaultProfileName is checked against its exact text
// because other tests write sections under that name.
TEST(SizeProfiles, NoFileNoProfiles) {
  TempDir dir;
  EXPECT_TRUE(ListProfileNames(IniFile(dir / "brixel.crp")).empty());
  EXPECT_EQ(kDefaultProfileName, "Standaard foto's");
}

// Section and key names match in any case (half, foto_hoogte). A missing key gives width "650",
// height "0", quality 90 and background "clWhite", and a quality that is not an integer also gives
// 90. A profile with no section at all reads as all defaults.
TEST(SizeProfiles, MissingKeysTakeTheDefaults) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp", "[Half]\nfoto_hoogte=480\nFoto_kwaliteit=hoog\n");
  const IniFile ini(dir / "brixel.crp");
  const SizeProfile half = ReadProfile(ini, "half");
  EXPECT_EQ(half.width, "650");
  EXPECT_EQ(half.height, "480");
  EXPECT_EQ(half.quality, 90);
  EXPECT_EQ(half.background_color, "clWhite");
  const SizeProfile none = ReadProfile(ini, "Standaard foto's");
  EXPECT_EQ(none.width, "650");
  EXPECT_EQ(none.height, "0");
  EXPECT_EQ(none.quality, 90);
  EXPECT_EQ(none.background_color, "clWhite");
}

// WriteProfile appends a missing section after the existing ones and writes seven keys in a fixed
// order. Width and background are stored as the given text, even "-5". The three output keys get
// the values a four-field SizeProfile leaves at their defaults. The profile is read back under
// another case.
TEST(SizeProfiles, WritesTheKeysInOrderAndReadsThemBack) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp", "[Settings]\nHost=x\n");
  IniFile ini(dir / "brixel.crp");
  const SizeProfile profile{"-5", "0", 75, "$00030201"};
  WriteProfile(ini, "Standaard foto's", profile);
  EXPECT_EQ(ReadBytes(dir / "brixel.crp"),
            "[Settings]\nHost=x\n[Standaard foto's]\nFoto_breedte=-5\nFoto_hoogte=0\nFoto_kwaliteit=75\n"
            "Foto_achtergrondkleur=$00030201\nFoto_formaat=jpg\nFoto_maxkB=0\nFoto_nietvergroten=0\n");
  const SizeProfile back = ReadProfile(ini, "STANDAARD FOTO'S");
  EXPECT_EQ(back.width, "-5");
  EXPECT_EQ(back.height, "0");
  EXPECT_EQ(back.quality, 75);
  EXPECT_EQ(back.background_color, "$00030201");
  EXPECT_EQ(ListProfileNames(ini), std::vector<std::string>{"Standaard foto's"});
}

// The output options after the four keys: written after them, read back, and a section
// without them (an older file) reads as a JPEG without budget that enlarges.
struct OutputKeysCase {
  // Names the test instance.
  const char* label;
  const char* section;  // the keys after the four
  OutputFormat format;
  int max_kb;
  bool never_enlarge;
};

class ProfileOutputKeys : public testing::TestWithParam<OutputKeysCase> {};

// MaxBytes is max_kb times 1024. The write must give the seven keys in order: the format through
// OutputFormatName, the budget in decimal, and never_enlarge as 1 or 0. Reading that file back
// must give the same values.
TEST_P(ProfileOutputKeys, ReadWithDefaultsForMissingKeysAndWrittenBackAfterTheFour) {
  const OutputKeysCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "brixel.crp", std::string("[Web]\nFoto_breedte=1600\nFoto_hoogte=0\nFoto_kwaliteit=80\n"
                                             "Foto_achtergrondkleur=clWhite\n") + c.section);
  IniFile ini(dir / "brixel.crp");
  const SizeProfile read = ReadProfile(ini, "Web");
  EXPECT_EQ(read.format, c.format);
  EXPECT_EQ(read.max_kb, c.max_kb);
  EXPECT_EQ(read.MaxBytes(), static_cast<std::uint64_t>(c.max_kb) * 1024);
  EXPECT_EQ(read.never_enlarge, c.never_enlarge);
  EXPECT_EQ(read.quality, 80);

  // Written into a file without the section: the keys in their order.
  IniFile fresh(dir / "nieuw.crp");
  WriteProfile(fresh, "Web", read);
  EXPECT_EQ(ReadBytes(dir / "nieuw.crp"),
            "[Web]\nFoto_breedte=1600\nFoto_hoogte=0\nFoto_kwaliteit=80\nFoto_achtergrondkleur=clWhite\n"
            "Foto_formaat=" + std::string(OutputFormatName(c.format)) + "\nFoto_maxkB=" + std::to_string(c.max_kb) +
                "\nFoto_nietvergroten=" + (c.never_enlarge ? "1" : "0") + "\n");
  const SizeProfile again = ReadProfile(IniFile(dir / "nieuw.crp"), "Web");
  EXPECT_EQ(again.format, c.format);
  EXPECT_EQ(again.max_kb, c.max_kb);
  EXPECT_EQ(again.never_enlarge, c.never_enlarge);
}

// Format names match in any case (AVIF). An unknown format, a negative budget or a flag that is
// not an integer falls back to Jpeg, 0 and false.
INSTANTIATE_TEST_SUITE_P(
    Keys, ProfileOutputKeys,
    testing::Values(OutputKeysCase{"None", "", OutputFormat::Jpeg, 0, false},
                    OutputKeysCase{"All", "Foto_formaat=webp\nFoto_maxkB=300\nFoto_nietvergroten=1\n",
                                   OutputFormat::Webp, 300, true},
                    OutputKeysCase{"OnlyFormat", "Foto_formaat=AVIF\n", OutputFormat::Avif, 0, false},
                    OutputKeysCase{"OnlyBudget", "Foto_maxkB=200\n", OutputFormat::Jpeg, 200, false},
                    OutputKeysCase{"Unreadable", "Foto_formaat=gif\nFoto_maxkB=-3\nFoto_nietvergroten=ja\n",
                                   OutputFormat::Jpeg, 0, false}),
    [](const testing::TestParamInfo<OutputKeysCase>& info) { return std::string(info.param.label); });

// EraseProfile matches the name in any case and removes only that section's lines.
TEST(SizeProfiles, EraseRemovesOnlyThatSection) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp", "[Settings]\nHost=x\n[Klein]\nFoto_breedte=320\n[Groot]\nFoto_breedte=1024\n");
  IniFile ini(dir / "brixel.crp");
  EraseProfile(ini, "klein");
  EXPECT_EQ(ReadBytes(dir / "brixel.crp"), "[Settings]\nHost=x\n[Groot]\nFoto_breedte=1024\n");
  EXPECT_EQ(ListProfileNames(ini), std::vector<std::string>{"Groot"});
}

// The reserved check ignores case and surrounding blanks or tabs. WriteProfile and EraseProfile
// both throw for such a name and leave the file unchanged. Names that merely contain Settings are
// not reserved.
TEST(SizeProfiles, SettingsIsRefusedAsAProfileName) {
  TempDir dir;
  const std::string before = "[Settings]\nHost=x\nFoto_breedte=keep\n";
  WriteBytes(dir / "brixel.crp", before);
  IniFile ini(dir / "brixel.crp");
  for (const char* name : {"Settings", "settings", "settings ", "  SETTINGS\t"}) {
    EXPECT_TRUE(IsReservedProfileName(name)) << name;
    try {
      WriteProfile(ini, name, SizeProfile{});
      ADD_FAILURE() << "written: " << name;
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), ErrorCode::InvalidArgument);
      EXPECT_EQ(std::string(e.what()),
                "\"Settings\" is reserved for the general settings and cannot be a size profile name");
    }
    EXPECT_THROW(EraseProfile(ini, name), Error) << name;
  }
  EXPECT_EQ(ReadBytes(dir / "brixel.crp"), before);
  EXPECT_FALSE(IsReservedProfileName("Settings 2"));
  EXPECT_FALSE(IsReservedProfileName("Instellingen"));
}

}  // namespace
}  // namespace brixel
