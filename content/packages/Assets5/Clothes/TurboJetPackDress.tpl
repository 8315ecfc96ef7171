// The garment "Turbo jet pack": a jet pack on the back.
{"name": "TurboJetPackDress", "components": [{"type": "DressItemsScript", "dressItemsPrefabs": ["TurboJetPack"], "transformToBind": [7]}]}
