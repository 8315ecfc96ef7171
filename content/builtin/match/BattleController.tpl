// The match controller with its overview camera, shown while the player has no avatar, and the
// controller of the touch controls, as the HUD scene carries them; for a level loaded without the
// HUD scene.
{"name": "BattleController", "components": [{"type": "BattleControllerScript",
    "teamColor": [[0.9, 0.2, 0.2, 1], [0.25, 0.45, 1, 1], [0.3, 0.85, 0.3, 1], [0.95, 0.85, 0.2, 1]],
    "logColor": [1, 1, 1, 1],
    "pointsText": "HudFloatingText",
    "battleCamera": "BattleCamera",
    "tc": "TouchController",
    "dropBonus": [{"name": "HealthPack", "probability": 0.4}, {"name": "AmmoBox", "probability": 0.5}]}],
 "children": [
  {"name": "BattleCamera", "position": [32, 30, -10], "rotation": [35, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "TouchController", "components": [{"type": "TouchController"}]}
 ]}
