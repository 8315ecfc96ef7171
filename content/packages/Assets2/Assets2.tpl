// The holder of the package; its lists fill as the content for them is made.
{"name": "Assets2", "components": [{"type": "AssetsScript2"}]}
