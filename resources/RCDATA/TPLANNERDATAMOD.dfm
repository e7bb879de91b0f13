object PlannerDataMod: TPlannerDataMod
  object PlannerImList: TImageList
  end
end
