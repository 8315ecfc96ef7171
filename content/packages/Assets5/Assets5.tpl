// The holder of the package: the avatar and what dresses it, and the fighters players deploy.
{"name": "Assets5", "components": [{"type": "AssetBundle5", "playerModel": "Player", "rta": "MenuAnimator",
  "spectatorModel": "Spectator",
  // Body skins by skin number, and garments by clothes number, as the wardrobe lists them; no
  // garment has the numbers 6 to 64 and 66 to 92.
  "playerMaterial": ["PlayerBody", "PlayerSoldier", "PlayerNinja", "PlayerRobot"],
  "playerDress": ["HelmetDress", "VestDress", "BootsDress", "GlovesDress", "BackpackDress", "ShoulderPadsDress",
    null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, null, null, null, null, null,
    "JetPackDress",
    null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, null, null, null,
    "TurboJetPackDress", "RocketJetPackDress"], "netObjectTemplates": ["Player", "AllyBot", "Trap", "AutoTurret"]}]}
