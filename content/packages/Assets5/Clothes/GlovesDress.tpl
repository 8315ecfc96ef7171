// The garment "Gloves": a glove on each hand.
{"name": "GlovesDress", "components": [{"type": "DressItemsScript", "dressItemsPrefabs": ["Glove","Glove"], "transformToBind": [1,2]}]}
