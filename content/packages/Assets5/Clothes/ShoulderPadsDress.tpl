// The garment "ShoulderPads": a pad on each shoulder.
{"name": "ShoulderPadsDress", "components": [{"type": "DressItemsScript", "dressItemsPrefabs": ["ShoulderPad","ShoulderPad"], "transformToBind": [3,4]}]}
