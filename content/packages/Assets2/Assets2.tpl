// The holder of the package: the menu pictures, by the number of what they show.
// RankTex: one badge per level, a shield whose colour, chevrons and stars climb with the rank.
// gameItemsTex and specItemsInvTex: the pictures of the items and special items by number;
// inventarSkinsTex and inventarClothesHeadTex: those of the skins and the clothes.
// bonusTex: one medal per match bonus, in the order of the inventory's bonus table.
{
 "name": "Assets2",
 "components": [
  {
   "type": "AssetsScript2",
   "RankTex": ["Rank00", "Rank01", "Rank02", "Rank03", "Rank04", "Rank05", "Rank06", "Rank07", "Rank08", "Rank09",
               "Rank10", "Rank11", "Rank12", "Rank13", "Rank14", "Rank15", "Rank16", "Rank17", "Rank18", "Rank19",
               "Rank20", "Rank21", "Rank22", "Rank23", "Rank24", "Rank25", "Rank26", "Rank27", "Rank28", "Rank29",
               "Rank30", "Rank31", "Rank32", "Rank33", "Rank34", "Rank35", "Rank36", "Rank37", "Rank38", "Rank39"],
   "gameItemsTex": ["Item0Icon", "Item1Icon", "Item2Icon", "Item3Icon", "Item4Icon", "Item5Icon", "ItemCaseWeapons",
                    "ItemKeyWeapons", "ItemCaseSupply", "ItemCaseElite", "ItemKeyElite", "Item11Icon", "Item12Icon",
                    "Item13Icon", "Item14Icon", "Item15Icon"],
   "specItemsInvTex": ["SpecWall", "SpecLadder", "SpecTrampoline"],
   "bonusTex": ["Bonus0", "Bonus1", "Bonus2", "Bonus3", "Bonus4", "Bonus5", "Bonus6"],
   "inventarSkinsTex": ["PlayerBodyIcon", "PlayerSoldierIcon", "PlayerNinjaIcon", "PlayerRobotIcon"],
   "inventarClothesHeadTex": ["HelmetIcon", "VestIcon", "BootIcon", "GloveIcon", "BackpackIcon", "ShoulderPadIcon",
                              null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
                              null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
                              null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
                              null, null, null, null, null, null, null, null, null, null, null, null, null, null,
                              "JetPackIcon",
                              null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
                              null, null, null, null, null, null, null, null, null, null, null, null,
                              "TurboJetPackIcon", "RocketJetPackIcon"]
  }
 ]
}
