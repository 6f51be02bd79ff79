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

TEST(SizeProfiles, NamesInFileOrderWithoutAnySettingsSection) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp",
             "[Groot]\nFoto_breedte=1024\n[SETTINGS]\nHost=x\n[msn foto's]\n[settings]\n[Klein]\n[]\n");
  EXPECT_EQ(ListProfileNames(IniFile(dir / "brixel.crp")), (std::vector<std::string>{"Groot", "msn foto's", "Klein"}));
}

TEST(SizeProfiles, NoFileNoProfiles) {
  TempDir dir;
  EXPECT_TRUE(ListProfileNames(IniFile(dir / "brixel.crp")).empty());
  EXPECT_EQ(kDefaultProfileName, "Standaard foto's");
}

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

TEST(SizeProfiles, WritesTheFourKeysInOrderAndReadsThemBack) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp", "[Settings]\nHost=x\n");
  IniFile ini(dir / "brixel.crp");
  const SizeProfile profile{"-5", "0", 75, "$00030201"};
  WriteProfile(ini, "Standaard foto's", profile);
  EXPECT_EQ(ReadBytes(dir / "brixel.crp"),
            "[Settings]\nHost=x\n[Standaard foto's]\nFoto_breedte=-5\nFoto_hoogte=0\nFoto_kwaliteit=75\n"
            "Foto_achtergrondkleur=$00030201\n");
  const SizeProfile back = ReadProfile(ini, "STANDAARD FOTO'S");
  EXPECT_EQ(back.width, "-5");
  EXPECT_EQ(back.height, "0");
  EXPECT_EQ(back.quality, 75);
  EXPECT_EQ(back.background_color, "$00030201");
  EXPECT_EQ(ListProfileNames(ini), std::vector<std::string>{"Standaard foto's"});
}

TEST(SizeProfiles, EraseRemovesOnlyThatSection) {
  TempDir dir;
  WriteBytes(dir / "brixel.crp", "[Settings]\nHost=x\n[Klein]\nFoto_breedte=320\n[Groot]\nFoto_breedte=1024\n");
  IniFile ini(dir / "brixel.crp");
  EraseProfile(ini, "klein");
  EXPECT_EQ(ReadBytes(dir / "brixel.crp"), "[Settings]\nHost=x\n[Groot]\nFoto_breedte=1024\n");
  EXPECT_EQ(ListProfileNames(ini), std::vector<std::string>{"Groot"});
}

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
