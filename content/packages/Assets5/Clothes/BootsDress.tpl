// The garment "Boots": a boot on each foot.
{"name": "BootsDress", "components": [{"type": "DressItemsScript", "dressItemsPrefabs": ["Boot","Boot"], "transformToBind": [5,6]}]}
