// The holder of the package: the avatar and what dresses it, and the fighters players deploy.
{"name": "Assets5", "components": [{"type": "AssetBundle5", "playerModel": "Player", "rta": "MenuAnimator",
  "spectatorModel": "Spectator", "netObjectTemplates": ["Player", "AllyBot", "Trap", "AutoTurret"]}]}
