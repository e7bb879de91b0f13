object VexorImageListDataMod: TVexorImageListDataMod
  object imList12_12: TImageList
  end
  object imList12_12_Dis: TImageList
  end
  object imList16_16: TImageList
  end
  object imList16_16_Dis: TImageList
  end
  object imList24_24: TImageList
  end
  object imList24_24_Dis: TImageList
  end
end
