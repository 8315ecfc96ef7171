// The holder of the package; its lists fill as the content for them is made.
{"name": "Assets5", "components": [{"type": "AssetBundle5", "playerModel": "Soldier"}]}
