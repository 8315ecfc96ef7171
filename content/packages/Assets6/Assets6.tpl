// The holder of the package; its lists fill as the content for them is made.
{"name": "Assets6", "components": [{"type": "AssetsScript6"}]}
