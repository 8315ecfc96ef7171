// The holder of the package; its lists fill as the content for them is made.
{"name": "Assets4", "components": [{"type": "AssetBundle4"}]}
