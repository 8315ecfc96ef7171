// The garment "Vest": an armoured vest on the chest.
{"name": "VestDress", "components": [{"type": "DressItemsScript", "dressItemsPrefabs": ["Vest"], "transformToBind": [8]}]}
