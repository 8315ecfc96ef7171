// The holder of the package; its lists fill as the content for them is made.
{"name": "Assets3", "components": [{"type": "AssetsScript3", "sparksGroundBullet": "BulletHit",
  "flagCapturedEffect": "FlagCaptured",
  "netObjectTemplates": [
    "Bomb"
  ]}]}
