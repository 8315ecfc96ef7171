// The garment "Backpack": a backpack on the back.
{"name": "BackpackDress", "components": [{"type": "DressItemsScript", "dressItemsPrefabs": ["Backpack"], "transformToBind": [7]}]}
