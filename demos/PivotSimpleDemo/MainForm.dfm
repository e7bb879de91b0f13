object Form1: TForm1
  Left = 0
  Top = 0
  Caption = 'Form1'
  ClientHeight = 545
  ClientWidth = 743
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  PixelsPerInch = 96
  OnCreate = FormCreate
  object Splitter1: TSplitter
    Left = 174
    Top = 63
    Width = 8
    Height = 482
    ResizeStyle = rsUpdate
  end
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 743
    Height = 63
    Align = alTop
    TabOrder = 0
    object bAddFields: TButton
      Left = 4
      Top = 3
      Width = 170
      Height = 19
      Caption = '(1) Add fields from DataSet'
      TabOrder = 0
      OnClick = bAddFieldsClick
    end
    object bDefDefaultStruct: TButton
      Left = 4
      Top = 22
      Width = 170
      Height = 19
      Caption = '(2) Define default pivot structure'
      TabOrder = 1
      OnClick = bDefDefaultStructClick
    end
    object bLoadSourceData: TButton
      Left = 4
      Top = 41
      Width = 170
      Height = 19
      Caption = '(3) Load source data'
      TabOrder = 2
      OnClick = bLoadSourceDataClick
    end
    object Button4: TButton
      Left = 178
      Top = 3
      Width = 98
      Height = 57
      Caption = 'Build Pivot data'
      TabOrder = 3
      OnClick = Button4Click
    end
    object DBNumberEditVx1: TDBNumberEditVx
      Left = 560
      Top = 26
      Width = 170
      Height = 21
      Anchors = [akTop, akRight]
      ControlLabel.Caption = 'Sign values higher than'
      ControlLabel.Visible = True
      TabOrder = 4
      Value = 100000
      OnChange = DBNumberEditVx1Change
    end
  end
  object PivotGridToolBoxVx1: TPivotGridToolBoxVx
    Left = 0
    Top = 63
    Width = 174
    Height = 482
    Align = alLeft
    PivotDataSource = PivotDataSourceVx1
    TabOrder = 1
  end
  object PageControl1: TPageControl
    Left = 182
    Top = 63
    Width = 561
    Height = 482
    ActivePage = TabSheet1
    Align = alClient
    TabOrder = 2
    object TabSheet1: TTabSheet
      Caption = 'Pivot Grid'
      object PivotGridVx1: TPivotGridVx
        Left = 0
        Top = 0
        Width = 553
        Height = 454
        Align = alClient
        PivotDataSource = PivotDataSourceVx1
        TabOrder = 0
        OnDrawDataCell = PivotGridVx1DrawDataCell
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Source Data'
      ImageIndex = 1
      object DBGridVx1: TDBGridVx
        Left = 0
        Top = 0
        Width = 553
        Height = 454
        Align = alClient
        DataSource = DataSource1
        Flat = True
        ReadOnly = True
        TabOrder = 0
      end
    end
  end
  object PivotDataSourceVx1: TPivotDataSourceVx
    DataSet = MemTableVx1
    Left = 40
    Top = 200
  end
  object MemTableVx1: TMemTableVx
    Active = True
    FieldDefs = <
      item
        Name = 'OrderNo'
        DataType = ftFloat
        Precision = 15
      end
      item
        Name = 'CustNo'
        DataType = ftFloat
        Precision = 15
      end
      item
        Name = 'SaleDate'
        DataType = ftDateTime
      end
      item
        Name = 'ShipDate'
        DataType = ftDateTime
      end
      item
        Name = 'EmpNo'
        DataType = ftInteger
        Precision = 15
      end
      item
        Name = 'ShipToContact'
        DataType = ftWideString
        Size = 20
      end
      item
        Name = 'ShipToAddr1'
        DataType = ftWideString
        Size = 30
      end
      item
        Name = 'ShipToAddr2'
        DataType = ftWideString
        Size = 30
      end
      item
        Name = 'ShipToCity'
        DataType = ftWideString
        Size = 15
      end
      item
        Name = 'ShipToState'
        DataType = ftWideString
        Size = 20
      end
      item
        Name = 'ShipToZip'
        DataType = ftWideString
        Size = 10
      end
      item
        Name = 'ShipToCountry'
        DataType = ftWideString
        Size = 20
      end
      item
        Name = 'ShipToPhone'
        DataType = ftWideString
        Size = 15
      end
      item
        Name = 'ShipVIA'
        DataType = ftWideString
        Size = 7
      end
      item
        Name = 'PO'
        DataType = ftWideString
        Size = 15
      end
      item
        Name = 'Terms'
        DataType = ftWideString
        Size = 6
      end
      item
        Name = 'PaymentMethod'
        DataType = ftWideString
        Size = 7
      end
      item
        Name = 'ItemsTotal'
        DataType = ftFloat
        Precision = 15
      end
      item
        Name = 'TaxRate'
        DataType = ftFloat
        Precision = 15
      end
      item
        Name = 'Freight'
        DataType = ftFloat
        Precision = 15
      end
      item
        Name = 'AmountPaid'
        DataType = ftFloat
        Precision = 15
      end>
    IndexDefs = <>
    Params = <>
    StoreDefs = True
    object MemTableData: TMemTableDataVx
      object DataStruct: TMTDataStructVx
        object OrderNo: TMTNumericDataFieldVx
          FieldName = 'OrderNo'
          NumericDataType = fdtFloatVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
        object CustNo: TMTNumericDataFieldVx
          FieldName = 'CustNo'
          NumericDataType = fdtFloatVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
        object SaleDate: TMTDateTimeDataFieldVx
          FieldName = 'SaleDate'
          DateTimeDataType = fdtDateTimeVx
        end
        object ShipDate: TMTDateTimeDataFieldVx
          FieldName = 'ShipDate'
          DateTimeDataType = fdtDateTimeVx
        end
        object EmpNo: TMTNumericDataFieldVx
          FieldName = 'EmpNo'
          NumericDataType = fdtIntegerVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
        object ShipToContact: TMTStringDataFieldVx
          FieldName = 'ShipToContact'
          StringDataType = fdtWideStringVx
        end
        object ShipToAddr1: TMTStringDataFieldVx
          FieldName = 'ShipToAddr1'
          StringDataType = fdtWideStringVx
          Size = 30
        end
        object ShipToAddr2: TMTStringDataFieldVx
          FieldName = 'ShipToAddr2'
          StringDataType = fdtWideStringVx
          Size = 30
        end
        object ShipToCity: TMTStringDataFieldVx
          FieldName = 'ShipToCity'
          StringDataType = fdtWideStringVx
          Size = 15
        end
        object ShipToState: TMTStringDataFieldVx
          FieldName = 'ShipToState'
          StringDataType = fdtWideStringVx
        end
        object ShipToZip: TMTStringDataFieldVx
          FieldName = 'ShipToZip'
          StringDataType = fdtWideStringVx
          Size = 10
        end
        object ShipToCountry: TMTStringDataFieldVx
          FieldName = 'ShipToCountry'
          StringDataType = fdtWideStringVx
        end
        object ShipToPhone: TMTStringDataFieldVx
          FieldName = 'ShipToPhone'
          StringDataType = fdtWideStringVx
          Size = 15
        end
        object ShipVIA: TMTStringDataFieldVx
          FieldName = 'ShipVIA'
          StringDataType = fdtWideStringVx
          Size = 7
        end
        object PO: TMTStringDataFieldVx
          FieldName = 'PO'
          StringDataType = fdtWideStringVx
          Size = 15
        end
        object Terms: TMTStringDataFieldVx
          FieldName = 'Terms'
          StringDataType = fdtWideStringVx
          Size = 6
        end
        object PaymentMethod: TMTStringDataFieldVx
          FieldName = 'PaymentMethod'
          StringDataType = fdtWideStringVx
          Size = 7
        end
        object ItemsTotal: TMTNumericDataFieldVx
          FieldName = 'ItemsTotal'
          NumericDataType = fdtFloatVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
        object TaxRate: TMTNumericDataFieldVx
          FieldName = 'TaxRate'
          NumericDataType = fdtFloatVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
        object Freight: TMTNumericDataFieldVx
          FieldName = 'Freight'
          NumericDataType = fdtFloatVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
        object AmountPaid: TMTNumericDataFieldVx
          FieldName = 'AmountPaid'
          NumericDataType = fdtFloatVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
      end
      object RecordsList: TRecordsListVx
        Data = (
          (
            1003.000000000000000000
            1781.000000000000000000
            32947.25d
            32956.25d
            66
            'Omar Chen'
            '473 Palm Avenue'
            'Suite 396'
            'Nassau'
            nil
            '99757'
            'Bahamas'
            '424-4879'
            'US Mail'
            nil
            'COD'
            'Visa'
            28640.000000000000000000
            3.000000000000000000
            8.000000000000000000
            29507.200000000000000000)
          (
            1004.000000000000000000
            1721.000000000000000000
            32259.708333333332d
            32265.708333333332d
            64
            'John Eriksen'
            '301 Palm Avenue'
            nil
            'Kapaa'
            'HI'
            '44057'
            'US'
            '439-2467'
            'Emery'
            '76589'
            'FOB'
            'Credit'
            29370.000000000000000000
            0.000000000000000000
            27.000000000000000000
            14698.000000000000000000)
          (
            1005.000000000000000000
            1361.000000000000000000
            32148.208333333332d
            32151.208333333332d
            61
            'Maria Alvarez'
            '790 Palm Avenue'
            'Suite 165'
            'Sarasota'
            'FL'
            '17460'
            'US'
            '210-1052'
            'UPS'
            '38167'
            'Net 30'
            'Visa'
            7490.000000000000000000
            0.000000000000000000
            14.000000000000000000
            7504.000000000000000000)
          (
            1006.000000000000000000
            1481.000000000000000000
            32853.833333333336d
            32861.833333333336d
            62
            'John Brook'
            '651 Palm Avenue'
            nil
            'Kingston'
            nil
            '64560'
            'Jamaica'
            '750-1453'
            'US Mail'
            nil
            'Net 30'
            'Visa'
            29730.000000000000000000
            0.000000000000000000
            32.000000000000000000
            29762.000000000000000000)
          (
            1007.000000000000000000
            1401.000000000000000000
            32901.375d
            32915.375d
            50
            'Lena Dunmore'
            '507 Harbour Road'
            nil
            'Freeport'
            nil
            '95678'
            'Bahamas'
            '827-9251'
            'DHL'
            nil
            'Net 60'
            'Credit'
            2790.000000000000000000
            0.000000000000000000
            13.000000000000000000
            2803.000000000000000000)
          (
            1008.000000000000000000
            1741.000000000000000000
            32166.75d
            32174.75d
            14
            'Maria Faro'
            '551 Palm Avenue'
            nil
            'Sarasota'
            'FL'
            '39572'
            'US'
            '311-2625'
            'DHL'
            '78087'
            'FOB'
            'COD'
            9050.000000000000000000
            2.500000000000000000
            46.000000000000000000
            9322.250000000000000000)
          (
            1009.000000000000000000
            1431.000000000000000000
            32627.208333333332d
            32646.208333333332d
            47
            'John Dunmore'
            '627 Lagoon Drive'
            nil
            'Kingston'
            nil
            '94523'
            'Jamaica'
            '866-5227'
            'FedEx'
            '11656'
            'FOB'
            'Check'
            23800.000000000000000000
            3.500000000000000000
            32.000000000000000000
            24664.990000000000000000)
          (
            1010.000000000000000000
            1711.000000000000000000
            32862.333333333336d
            32877.333333333336d
            97
            'Maria Chen'
            '683 Dock Way'
            'Suite 234'
            'San Diego'
            'CA'
            '74179'
            'US'
            '316-5656'
            'Emery'
            nil
            'FOB'
            'COD'
            67270.000000000000000000
            3.500000000000000000
            4.000000000000000000
            69628.450000000000000000)
          (
            1011.000000000000000000
            1631.000000000000000000
            32175.333333333332d
            32178.333333333332d
            15
            'Grace Eriksen'
            '740 Dock Way'
            nil
            'Christiansted'
            nil
            '28045'
            'US'
            '469-3162'
            'FedEx'
            nil
            'Net 30'
            'Visa'
            6220.000000000000000000
            3.000000000000000000
            23.000000000000000000
            3214.000000000000000000)
          (
            1012.000000000000000000
            1721.000000000000000000
            32751.875d
            32754.875d
            62
            'John Faro'
            '70 Harbour Road'
            'Suite 403'
            'Kailua-Kona'
            'HI'
            '58801'
            'US'
            '655-4217'
            'FedEx'
            '66526'
            'COD'
            'Visa'
            9110.000000000000000000
            2.000000000000000000
            20.000000000000000000
            9312.200000000001000000)
          (
            1013.000000000000000000
            1581.000000000000000000
            32162.791666666668d
            32182.791666666668d
            106
            'Maria Hale'
            '711 Lagoon Drive'
            nil
            'Hamilton'
            nil
            '97257'
            'Bermuda'
            '229-4742'
            'UPS'
            '21223'
            'Net 60'
            'Visa'
            14730.000000000000000000
            2.500000000000000000
            21.000000000000000000
            15119.240000000000000000)
          (
            1014.000000000000000000
            1271.000000000000000000
            32523.958333333332d
            32535.958333333332d
            135
            'Tom Eriksen'
            '570 Palm Avenue'
            nil
            'Kailua-Kona'
            'HI'
            '10236'
            'US'
            '470-8591'
            'US Mail'
            '84913'
            'Net 30'
            'Credit'
            28200.000000000000000000
            4.500000000000000000
            10.000000000000000000
            29478.990000000000000000)
          (
            1015.000000000000000000
            1681.000000000000000000
            32354.125d
            32366.125d
            51
            'Viktor Gill'
            '333 Dock Way'
            nil
            'Hamilton'
            nil
            '16435'
            'Bermuda'
            '410-2661'
            'UPS'
            nil
            'FOB'
            'Credit'
            28020.000000000000000000
            0.000000000000000000
            49.000000000000000000
            14034.000000000000000000)
          (
            1016.000000000000000000
            1321.000000000000000000
            32403.416666666668d
            32410.416666666668d
            119
            'Grace Ilves'
            '527 Palm Avenue'
            nil
            'Christiansted'
            nil
            '30532'
            'US'
            '314-9210'
            'DHL'
            '49846'
            'FOB'
            'AmEx'
            17110.000000000000000000
            5.000000000000000000
            10.000000000000000000
            17975.500000000000000000)
          (
            1017.000000000000000000
            1411.000000000000000000
            32909.791666666664d
            32924.791666666664d
            131
            'John Gill'
            '748 Dock Way'
            nil
            'Nassau'
            nil
            '41788'
            'Bahamas'
            '627-3058'
            'DHL'
            '46736'
            'Net 30'
            'Check'
            16670.000000000000000000
            2.000000000000000000
            40.000000000000000000
            17043.400000000000000000)
          (
            1018.000000000000000000
            1801.000000000000000000
            32620.458333333332d
            32638.458333333332d
            74
            'Omar Brook'
            '391 Dock Way'
            'Suite 335'
            'Hamilton'
            nil
            '91626'
            'Bermuda'
            '322-7088'
            'UPS'
            '35310'
            'Net 30'
            'AmEx'
            73400.000000000000000000
            4.000000000000000000
            22.000000000000000000
            76358.000000000000000000)
          (
            1019.000000000000000000
            1651.000000000000000000
            33025.75d
            33029.75d
            52
            'Maria Eriksen'
            '407 Palm Avenue'
            nil
            'Freeport'
            nil
            '63866'
            'Bahamas'
            '444-6111'
            'UPS'
            nil
            'Net 30'
            'Visa'
            24760.000000000000000000
            3.500000000000000000
            0.000000000000000000
            12813.000000000000000000)
          (
            1020.000000000000000000
            1561.000000000000000000
            32283.666666666668d
            32293.666666666668d
            117
            'Omar Faro'
            '196 Harbour Road'
            nil
            'Kingston'
            nil
            '28917'
            'Jamaica'
            '269-9924'
            'UPS'
            nil
            'COD'
            'Cash'
            24500.000000000000000000
            3.000000000000000000
            41.000000000000000000
            25276.000000000000000000)
          (
            1021.000000000000000000
            1461.000000000000000000
            32577.166666666668d
            32588.166666666668d
            73
            'Pedro Alvarez'
            '198 Harbour Road'
            nil
            'Christiansted'
            nil
            '96271'
            'US'
            '581-2384'
            'Emery'
            '52087'
            'FOB'
            'Visa'
            25290.000000000000000000
            5.000000000000000000
            40.000000000000000000
            26594.500000000000000000)
          (
            1022.000000000000000000
            1251.000000000000000000
            33164.25d
            33181.25d
            124
            'Grace Faro'
            '347 Palm Avenue'
            'Suite 189'
            'Bridgetown'
            nil
            '18390'
            'Barbados'
            '612-3857'
            'UPS'
            nil
            'Net 60'
            'AmEx'
            18650.000000000000000000
            0.000000000000000000
            40.000000000000000000
            9345.000000000000000000)
          (
            1023.000000000000000000
            1401.000000000000000000
            32964.708333333336d
            32973.708333333336d
            56
            'John Hale'
            '683 Lagoon Drive'
            nil
            'San Diego'
            'CA'
            '22881'
            'US'
            '542-4191'
            'UPS'
            nil
            'COD'
            'Credit'
            28750.000000000000000000
            5.000000000000000000
            43.000000000000000000
            15115.000000000000000000)
          (
            1024.000000000000000000
            1231.000000000000000000
            32537.375d
            32542.375d
            89
            'Maria Alvarez'
            '850 Reef Lane'
            nil
            'Christiansted'
            nil
            '84708'
            'US'
            '559-8490'
            'UPS'
            nil
            'Net 30'
            'Visa'
            21810.000000000000000000
            2.000000000000000000
            48.000000000000000000
            22294.200000000000000000)
          (
            1025.000000000000000000
            1281.000000000000000000
            32400.291666666668d
            32403.291666666668d
            138
            'Omar Eriksen'
            '714 Coral Street'
            'Suite 360'
            'San Diego'
            'CA'
            '34763'
            'US'
            '300-1598'
            'US Mail'
            nil
            'COD'
            'AmEx'
            21150.000000000000000000
            0.000000000000000000
            8.000000000000000000
            21158.000000000000000000)
          (
            1026.000000000000000000
            1511.000000000000000000
            33215.125d
            33229.125d
            63
            'Omar Faro'
            '62 Harbour Road'
            nil
            'Freeport'
            nil
            '58393'
            'Bahamas'
            '439-2369'
            'FedEx'
            nil
            'Net 60'
            'Credit'
            9340.000000000000000000
            3.500000000000000000
            47.000000000000000000
            9713.900000000000000000)
          (
            1027.000000000000000000
            1351.000000000000000000
            32407.041666666668d
            32423.041666666668d
            37
            'Grace Gill'
            '553 Dock Way'
            'Suite 349'
            'Nassau'
            nil
            '96909'
            'Bahamas'
            '691-3335'
            'FedEx'
            nil
            'Net 60'
            'Credit'
            9280.000000000000000000
            4.500000000000000000
            6.000000000000000000
            9703.590000000000000000)
          (
            1028.000000000000000000
            1401.000000000000000000
            32735.333333333332d
            32739.333333333332d
            86
            'Grace Alvarez'
            '887 Reef Lane'
            nil
            'Kingston'
            nil
            '21613'
            'Jamaica'
            '758-2335'
            'Emery'
            nil
            'Net 60'
            'Visa'
            7160.000000000000000000
            0.000000000000000000
            9.000000000000000000
            7169.000000000000000000)
          (
            1029.000000000000000000
            1581.000000000000000000
            32663.708333333332d
            32682.708333333332d
            21
            'Tom Dunmore'
            '621 Dock Way'
            nil
            'Kailua-Kona'
            'HI'
            '55377'
            'US'
            '806-3938'
            'UPS'
            nil
            'FOB'
            'AmEx'
            17750.000000000000000000
            0.000000000000000000
            36.000000000000000000
            17786.000000000000000000)
          (
            1030.000000000000000000
            1631.000000000000000000
            32982.416666666664d
            32986.416666666664d
            130
            'Tom Hale'
            '63 Palm Avenue'
            'Suite 433'
            'Kingston'
            nil
            '63049'
            'Jamaica'
            '489-5908'
            'FedEx'
            nil
            'Net 30'
            'Cash'
            85100.000000000000000000
            0.000000000000000000
            32.000000000000000000
            85132.000000000000000000)
          (
            1031.000000000000000000
            1351.000000000000000000
            32498.666666666668d
            32503.666666666668d
            138
            'Maria Chen'
            '43 Coral Street'
            nil
            'Bridgetown'
            nil
            '12733'
            'Barbados'
            '732-6821'
            'US Mail'
            '73027'
            'Net 30'
            'Visa'
            1610.000000000000000000
            5.000000000000000000
            17.000000000000000000
            1707.500000000000000000)
          (
            1032.000000000000000000
            1361.000000000000000000
            32257.125d
            32269.125d
            89
            'Omar Alvarez'
            '113 Lagoon Drive'
            'Suite 278'
            'Kingston'
            nil
            '92277'
            'Jamaica'
            '898-5895'
            'UPS'
            '35955'
            'COD'
            'Credit'
            27310.000000000000000000
            0.000000000000000000
            6.000000000000000000
            27316.000000000000000000)
          (
            1033.000000000000000000
            1641.000000000000000000
            33117.833333333336d
            33134.833333333336d
            70
            'Viktor Faro'
            '246 Reef Lane'
            nil
            'San Diego'
            'CA'
            '20031'
            'US'
            '778-5952'
            'UPS'
            nil
            'COD'
            'Credit'
            16410.000000000000000000
            3.000000000000000000
            11.000000000000000000
            16913.300000000000000000)
          (
            1034.000000000000000000
            1431.000000000000000000
            32438.833333333332d
            32441.833333333332d
            57
            'Aiko Gill'
            '5 Harbour Road'
            nil
            'Hamilton'
            nil
            '47466'
            'Bermuda'
            '486-7261'
            'US Mail'
            '87913'
            'Net 30'
            'COD'
            28970.000000000000000000
            4.500000000000000000
            18.000000000000000000
            15145.000000000000000000)
          (
            1035.000000000000000000
            1231.000000000000000000
            32987.5d
            32989.5d
            82
            'Maria Eriksen'
            '497 Reef Lane'
            'Suite 360'
            'Kailua-Kona'
            'HI'
            '41956'
            'US'
            '463-6545'
            'UPS'
            nil
            'FOB'
            'Visa'
            28370.000000000000000000
            3.000000000000000000
            8.000000000000000000
            29229.100000000000000000)
          (
            1036.000000000000000000
            1521.000000000000000000
            32649.875d
            32665.875d
            13
            'Pedro Gill'
            '548 Coral Street'
            nil
            'Hamilton'
            nil
            '74086'
            'Bermuda'
            '795-6802'
            'FedEx'
            '82297'
            'Net 60'
            'Check'
            26130.000000000000000000
            3.500000000000000000
            47.000000000000000000
            27091.550000000000000000)
          (
            1037.000000000000000000
            1491.000000000000000000
            32314.083333333332d
            32330.083333333332d
            58
            'John Brook'
            '727 Coral Street'
            nil
            'Kapaa'
            'HI'
            '21865'
            'US'
            '377-7375'
            'UPS'
            '31904'
            'Net 30'
            'Credit'
            69820.000000000000000000
            0.000000000000000000
            49.000000000000000000
            69869.000000000000000000)
          (
            1038.000000000000000000
            1771.000000000000000000
            33117.25d
            33127.25d
            96
            'Omar Brook'
            '392 Lagoon Drive'
            nil
            'Kingston'
            nil
            '92749'
            'Jamaica'
            '533-9895'
            'DHL'
            '18496'
            'FOB'
            'AmEx'
            46980.000000000000000000
            0.000000000000000000
            22.000000000000000000
            47002.000000000000000000)
          (
            1039.000000000000000000
            1221.000000000000000000
            32740.458333333332d
            32755.458333333332d
            93
            'Aiko Dunmore'
            '720 Lagoon Drive'
            'Suite 471'
            'San Diego'
            'CA'
            '96656'
            'US'
            '250-8162'
            'DHL'
            '24044'
            'FOB'
            'Credit'
            89930.000000000000000000
            3.000000000000000000
            12.000000000000000000
            92639.899999999990000000)
          (
            1040.000000000000000000
            1801.000000000000000000
            32613.166666666668d
            32627.166666666668d
            41
            'John Gill'
            '826 Palm Avenue'
            nil
            'Kapaa'
            'HI'
            '34314'
            'US'
            '872-3766'
            'DHL'
            nil
            'Net 30'
            'Visa'
            2010.000000000000000000
            2.500000000000000000
            41.000000000000000000
            2101.250000000000000000)
          (
            1041.000000000000000000
            1651.000000000000000000
            32827.083333333336d
            32844.083333333336d
            120
            'Grace Hale'
            '805 Reef Lane'
            nil
            'Kailua-Kona'
            'HI'
            '44908'
            'US'
            '835-8362'
            'UPS'
            nil
            'Net 60'
            'Visa'
            12130.000000000000000000
            0.000000000000000000
            32.000000000000000000
            12162.000000000000000000)
          (
            1042.000000000000000000
            1631.000000000000000000
            32979.583333333336d
            32983.583333333336d
            78
            'Lena Hale'
            '208 Lagoon Drive'
            'Suite 262'
            'Kapaa'
            'HI'
            '56780'
            'US'
            '559-3826'
            'DHL'
            nil
            'Net 30'
            'Credit'
            1860.000000000000000000
            0.000000000000000000
            42.000000000000000000
            1902.000000000000000000)
          (
            1043.000000000000000000
            1401.000000000000000000
            33087.083333333336d
            33092.083333333336d
            36
            'Lena Chen'
            '305 Palm Avenue'
            nil
            'Kapaa'
            'HI'
            '21047'
            'US'
            '426-1827'
            'FedEx'
            nil
            'COD'
            'Check'
            18690.000000000000000000
            4.000000000000000000
            17.000000000000000000
            19454.600000000000000000)
          (
            1044.000000000000000000
            1791.000000000000000000
            33026.916666666664d
            33037.916666666664d
            52
            'Omar Gill'
            '294 Harbour Road'
            'Suite 145'
            'Nassau'
            nil
            '99254'
            'Bahamas'
            '328-1651'
            'UPS'
            nil
            'Net 30'
            'Credit'
            88710.000000000000000000
            4.500000000000000000
            17.000000000000000000
            92718.950000000000000000)
          (
            1045.000000000000000000
            1271.000000000000000000
            33103.583333333336d
            33108.583333333336d
            109
            'Maria Dunmore'
            '573 Lagoon Drive'
            'Suite 378'
            'Christiansted'
            nil
            '29677'
            'US'
            '614-7955'
            'UPS'
            '32628'
            'Net 30'
            'Cash'
            17290.000000000000000000
            2.500000000000000000
            48.000000000000000000
            17770.250000000000000000)
          (
            1046.000000000000000000
            1421.000000000000000000
            32680.458333333332d
            32691.458333333332d
            28
            'Tom Brook'
            '466 Palm Avenue'
            nil
            'Kingston'
            nil
            '73084'
            'Jamaica'
            '570-5893'
            'Emery'
            '25601'
            'FOB'
            'Cash'
            21940.000000000000000000
            4.000000000000000000
            29.000000000000000000
            22846.600000000000000000)
          (
            1047.000000000000000000
            1671.000000000000000000
            32593.5d
            32598.5d
            75
            'Grace Faro'
            '824 Reef Lane'
            nil
            'Kingston'
            nil
            '72805'
            'Jamaica'
            '520-7814'
            'UPS'
            '31988'
            'FOB'
            'Check'
            4550.000000000000000000
            5.000000000000000000
            36.000000000000000000
            4813.500000000000000000)
          (
            1048.000000000000000000
            1631.000000000000000000
            32368.291666666668d
            32381.291666666668d
            107
            'Maria Ilves'
            '398 Coral Street'
            nil
            'Hamilton'
            nil
            '26255'
            'Bermuda'
            '798-5430'
            'DHL'
            '58534'
            'FOB'
            'COD'
            29130.000000000000000000
            0.000000000000000000
            35.000000000000000000
            29165.000000000000000000)
          (
            1049.000000000000000000
            1731.000000000000000000
            32867.875d
            32884.875d
            116
            'Omar Alvarez'
            '311 Lagoon Drive'
            'Suite 276'
            'San Diego'
            'CA'
            '62579'
            'US'
            '637-1759'
            'FedEx'
            '59756'
            'FOB'
            'Credit'
            28630.000000000000000000
            0.000000000000000000
            38.000000000000000000
            28668.000000000000000000)
          (
            1050.000000000000000000
            1341.000000000000000000
            33017.458333333336d
            33032.458333333336d
            110
            'Viktor Alvarez'
            '352 Harbour Road'
            'Suite 495'
            'Kapaa'
            'HI'
            '94560'
            'US'
            '772-8809'
            'UPS'
            '63889'
            'Net 60'
            'Check'
            4830.000000000000000000
            0.000000000000000000
            6.000000000000000000
            4836.000000000000000000)
          (
            1051.000000000000000000
            1631.000000000000000000
            32797.708333333336d
            32805.708333333336d
            2
            'Viktor Eriksen'
            '351 Coral Street'
            nil
            'San Diego'
            'CA'
            '65705'
            'US'
            '731-9098'
            'DHL'
            '60111'
            'COD'
            'Visa'
            1320.000000000000000000
            0.000000000000000000
            19.000000000000000000
            1339.000000000000000000)
          (
            1052.000000000000000000
            1741.000000000000000000
            33055.75d
            33056.75d
            125
            'John Brook'
            '455 Coral Street'
            nil
            'Kapaa'
            'HI'
            '88544'
            'US'
            '860-6055'
            'Emery'
            '84873'
            'Net 30'
            'Credit'
            75150.000000000000000000
            3.500000000000000000
            31.000000000000000000
            77811.250000000000000000)
          (
            1053.000000000000000000
            1481.000000000000000000
            32391.708333333332d
            32402.708333333332d
            64
            'Viktor Faro'
            '853 Lagoon Drive'
            'Suite 229'
            'Bridgetown'
            nil
            '58702'
            'Barbados'
            '356-2641'
            'UPS'
            '45816'
            'Net 30'
            'Credit'
            1460.000000000000000000
            2.000000000000000000
            45.000000000000000000
            1534.200000000000000000)
          (
            1054.000000000000000000
            1711.000000000000000000
            32376.916666666668d
            32392.916666666668d
            133
            'Maria Dunmore'
            '252 Reef Lane'
            nil
            'Bridgetown'
            nil
            '21775'
            'Barbados'
            '334-4725'
            'US Mail'
            '59713'
            'Net 60'
            'COD'
            5060.000000000000000000
            3.500000000000000000
            37.000000000000000000
            5274.100000000000000000)
          (
            1055.000000000000000000
            1801.000000000000000000
            33082.791666666664d
            33085.791666666664d
            33
            'Grace Faro'
            '502 Reef Lane'
            nil
            'San Diego'
            'CA'
            '59715'
            'US'
            '539-4246'
            'US Mail'
            '81956'
            'Net 60'
            'Visa'
            28960.000000000000000000
            3.500000000000000000
            4.000000000000000000
            29977.600000000000000000)
          (
            1056.000000000000000000
            1741.000000000000000000
            32295.833333333332d
            32307.833333333332d
            95
            'Viktor Dunmore'
            '660 Palm Avenue'
            nil
            'Freeport'
            nil
            '72844'
            'Bahamas'
            '674-6892'
            'DHL'
            nil
            'Net 60'
            'AmEx'
            19460.000000000000000000
            0.000000000000000000
            32.000000000000000000
            19492.000000000000000000)
          (
            1057.000000000000000000
            1351.000000000000000000
            32964.416666666664d
            32974.416666666664d
            71
            'Tom Dunmore'
            '569 Dock Way'
            nil
            'Christiansted'
            nil
            '50590'
            'US'
            '893-8756'
            'UPS'
            nil
            'FOB'
            'Check'
            79240.000000000000000000
            4.000000000000000000
            33.000000000000000000
            82442.600000000010000000)
          (
            1058.000000000000000000
            1371.000000000000000000
            33209.708333333336d
            33218.708333333336d
            38
            'Maria Eriksen'
            '408 Harbour Road'
            'Suite 241'
            'Nassau'
            nil
            '74234'
            'Bahamas'
            '587-4878'
            'FedEx'
            nil
            'FOB'
            'Credit'
            19420.000000000000000000
            2.000000000000000000
            14.000000000000000000
            19822.400000000000000000)
          (
            1059.000000000000000000
            1541.000000000000000000
            32510.541666666668d
            32523.541666666668d
            51
            'Nina Ilves'
            '852 Coral Street'
            nil
            'Bridgetown'
            nil
            '39172'
            'Barbados'
            '809-2135'
            'DHL'
            '81710'
            'Net 60'
            'AmEx'
            8190.000000000000000000
            0.000000000000000000
            5.000000000000000000
            8195.000000000000000000)
          (
            1060.000000000000000000
            1651.000000000000000000
            33036.375d
            33052.375d
            117
            'Aiko Alvarez'
            '557 Dock Way'
            'Suite 315'
            'Kapaa'
            'HI'
            '61659'
            'US'
            '398-4522'
            'DHL'
            '41878'
            'Net 60'
            'COD'
            16760.000000000000000000
            2.500000000000000000
            44.000000000000000000
            17223.000000000000000000)
          (
            1061.000000000000000000
            1761.000000000000000000
            32481.708333333332d
            32497.708333333332d
            54
            'Aiko Gill'
            '47 Reef Lane'
            nil
            'Hamilton'
            nil
            '45721'
            'Bermuda'
            '878-3216'
            'US Mail'
            '32855'
            'FOB'
            'AmEx'
            18300.000000000000000000
            5.000000000000000000
            27.000000000000000000
            19242.000000000000000000)
          (
            1062.000000000000000000
            1781.000000000000000000
            32385.791666666668d
            32399.791666666668d
            47
            'Tom Alvarez'
            '21 Harbour Road'
            'Suite 445'
            'San Diego'
            'CA'
            '60514'
            'US'
            '856-3233'
            'Emery'
            nil
            'FOB'
            'Cash'
            26040.000000000000000000
            0.000000000000000000
            3.000000000000000000
            26043.000000000000000000)
          (
            1063.000000000000000000
            1221.000000000000000000
            33147.791666666664d
            33163.791666666664d
            79
            'Aiko Brook'
            '58 Harbour Road'
            nil
            'Freeport'
            nil
            '97145'
            'Bahamas'
            '846-2938'
            'Emery'
            nil
            'Net 30'
            'Credit'
            21960.000000000000000000
            3.500000000000000000
            2.000000000000000000
            22730.600000000000000000)
          (
            1064.000000000000000000
            1271.000000000000000000
            32650.833333333332d
            32666.833333333332d
            37
            'Maria Ilves'
            '327 Lagoon Drive'
            'Suite 164'
            'Nassau'
            nil
            '32429'
            'Bahamas'
            '736-1215'
            'UPS'
            nil
            'Net 60'
            'COD'
            690.000000000000000000
            2.000000000000000000
            2.000000000000000000
            705.800000000000000000)
          (
            1065.000000000000000000
            1611.000000000000000000
            32295.875d
            32298.875d
            58
            'Lena Gill'
            '582 Dock Way'
            nil
            'Nassau'
            nil
            '45621'
            'Bahamas'
            '871-5947'
            'UPS'
            nil
            'Net 60'
            'Credit'
            14760.000000000000000000
            0.000000000000000000
            38.000000000000000000
            14798.000000000000000000)
          (
            1066.000000000000000000
            1381.000000000000000000
            33237d
            33246d
            136
            'Viktor Alvarez'
            '424 Harbour Road'
            nil
            'Kingston'
            nil
            '92672'
            'Jamaica'
            '777-7892'
            'FedEx'
            nil
            'COD'
            'COD'
            16720.000000000000000000
            4.500000000000000000
            30.000000000000000000
            17502.390000000000000000)
          (
            1067.000000000000000000
            1371.000000000000000000
            32313.333333333332d
            32325.333333333332d
            50
            'Aiko Brook'
            '134 Coral Street'
            nil
            'Christiansted'
            nil
            '68561'
            'US'
            '274-6095'
            'DHL'
            '24910'
            'Net 30'
            'Visa'
            13480.000000000000000000
            0.000000000000000000
            19.000000000000000000
            13499.000000000000000000)
          (
            1068.000000000000000000
            1631.000000000000000000
            32706.5d
            32711.5d
            20
            'Viktor Faro'
            '874 Harbour Road'
            nil
            'Christiansted'
            nil
            '67120'
            'US'
            '632-6409'
            'UPS'
            '12827'
            'Net 60'
            'Visa'
            8820.000000000000000000
            0.000000000000000000
            7.000000000000000000
            4413.000000000000000000)
          (
            1069.000000000000000000
            1331.000000000000000000
            32225.291666666668d
            32238.291666666668d
            66
            'Nina Ilves'
            '893 Coral Street'
            nil
            'Nassau'
            nil
            '35490'
            'Bahamas'
            '541-9436'
            'FedEx'
            '77607'
            'Net 30'
            'Credit'
            14560.000000000000000000
            0.000000000000000000
            25.000000000000000000
            14585.000000000000000000)
          (
            1070.000000000000000000
            1641.000000000000000000
            32573.833333333332d
            32593.833333333332d
            140
            'Grace Gill'
            '190 Harbour Road'
            nil
            'Nassau'
            nil
            '20677'
            'Bahamas'
            '341-4867'
            'US Mail'
            '70439'
            'Net 30'
            'Credit'
            22450.000000000000000000
            0.000000000000000000
            8.000000000000000000
            11229.000000000000000000)
          (
            1071.000000000000000000
            1701.000000000000000000
            33001.041666666664d
            33009.041666666664d
            104
            'Viktor Hale'
            '889 Lagoon Drive'
            nil
            'Kingston'
            nil
            '47032'
            'Jamaica'
            '234-5826'
            'FedEx'
            '21153'
            'Net 60'
            'Cash'
            86050.000000000000000000
            4.000000000000000000
            27.000000000000000000
            89519.000000000000000000)
          (
            1072.000000000000000000
            1291.000000000000000000
            33048.25d
            33059.25d
            78
            'Maria Faro'
            '421 Harbour Road'
            'Suite 187'
            'Bridgetown'
            nil
            '55346'
            'Barbados'
            '351-6652'
            'DHL'
            '49716'
            'FOB'
            'Cash'
            26830.000000000000000000
            5.000000000000000000
            28.000000000000000000
            14099.000000000000000000)
          (
            1073.000000000000000000
            1601.000000000000000000
            33225.083333333336d
            33231.083333333336d
            19
            'Viktor Ilves'
            '314 Reef Lane'
            'Suite 225'
            'Kingston'
            nil
            '98468'
            'Jamaica'
            '695-8202'
            'UPS'
            '27797'
            'FOB'
            'AmEx'
            11690.000000000000000000
            3.000000000000000000
            26.000000000000000000
            12066.700000000000000000)
          (
            1074.000000000000000000
            1521.000000000000000000
            32957.083333333336d
            32964.083333333336d
            54
            'Tom Faro'
            '229 Reef Lane'
            nil
            'Kailua-Kona'
            'HI'
            '35723'
            'US'
            '680-2259'
            'US Mail'
            '65347'
            'Net 60'
            'AmEx'
            13580.000000000000000000
            3.000000000000000000
            22.000000000000000000
            7004.000000000000000000)
          (
            1075.000000000000000000
            1621.000000000000000000
            33056.083333333336d
            33062.083333333336d
            90
            'Nina Faro'
            '345 Palm Avenue'
            nil
            'San Diego'
            'CA'
            '69667'
            'US'
            '419-3564'
            'FedEx'
            nil
            'COD'
            'Visa'
            27300.000000000000000000
            5.000000000000000000
            2.000000000000000000
            28667.000000000000000000)
          (
            1076.000000000000000000
            1541.000000000000000000
            33108.958333333336d
            33117.958333333336d
            56
            'Lena Hale'
            '91 Reef Lane'
            nil
            'Kingston'
            nil
            '33753'
            'Jamaica'
            '624-5618'
            'DHL'
            nil
            'COD'
            'Credit'
            2490.000000000000000000
            0.000000000000000000
            40.000000000000000000
            2530.000000000000000000)
          (
            1077.000000000000000000
            1761.000000000000000000
            32461.791666666668d
            32475.791666666668d
            64
            'Viktor Dunmore'
            '681 Coral Street'
            nil
            'Bridgetown'
            nil
            '43160'
            'Barbados'
            '482-3551'
            'FedEx'
            nil
            'Net 30'
            'AmEx'
            8200.000000000000000000
            0.000000000000000000
            34.000000000000000000
            8234.000000000000000000)
          (
            1078.000000000000000000
            1581.000000000000000000
            32887.541666666664d
            32896.541666666664d
            64
            'Aiko Gill'
            '66 Reef Lane'
            nil
            'Kapaa'
            'HI'
            '12595'
            'US'
            '323-2825'
            'DHL'
            '79856'
            'Net 60'
            'Visa'
            590.000000000000000000
            3.500000000000000000
            34.000000000000000000
            644.650000000000000000)
          (
            1079.000000000000000000
            1541.000000000000000000
            32290.75d
            32293.75d
            102
            'Omar Ilves'
            '491 Dock Way'
            nil
            'San Diego'
            'CA'
            '95499'
            'US'
            '829-5860'
            'US Mail'
            '88024'
            'FOB'
            'AmEx'
            1310.000000000000000000
            4.000000000000000000
            9.000000000000000000
            1371.400000000000000000)
          (
            1080.000000000000000000
            1521.000000000000000000
            32484.958333333332d
            32496.958333333332d
            103
            'Maria Chen'
            '310 Harbour Road'
            nil
            'Kingston'
            nil
            '60489'
            'Jamaica'
            '281-5743'
            'US Mail'
            nil
            'Net 60'
            'Credit'
            11670.000000000000000000
            4.500000000000000000
            28.000000000000000000
            12223.150000000000000000)
          (
            1081.000000000000000000
            1361.000000000000000000
            33150.166666666664d
            33158.166666666664d
            108
            'John Dunmore'
            '68 Lagoon Drive'
            nil
            'Hamilton'
            nil
            '54107'
            'Bermuda'
            '214-8929'
            'US Mail'
            '39747'
            'Net 60'
            'Visa'
            5790.000000000000000000
            4.500000000000000000
            45.000000000000000000
            6095.540000000000000000)
          (
            1082.000000000000000000
            1281.000000000000000000
            32813.666666666664d
            32833.666666666664d
            78
            'Lena Eriksen'
            '687 Palm Avenue'
            nil
            'Kailua-Kona'
            'HI'
            '90615'
            'US'
            '726-5795'
            'US Mail'
            '76161'
            'COD'
            'Credit'
            5810.000000000000000000
            2.500000000000000000
            6.000000000000000000
            2980.000000000000000000)
          (
            1083.000000000000000000
            1531.000000000000000000
            33004.416666666664d
            33024.416666666664d
            78
            'Aiko Gill'
            '330 Reef Lane'
            'Suite 363'
            'Nassau'
            nil
            '65392'
            'Bahamas'
            '828-1236'
            'DHL'
            '22790'
            'Net 30'
            'Check'
            9450.000000000000000000
            2.000000000000000000
            26.000000000000000000
            9665.000000000000000000)
          (
            1084.000000000000000000
            1231.000000000000000000
            32960.25d
            32969.25d
            121
            'Pedro Chen'
            '143 Harbour Road'
            'Suite 363'
            'Christiansted'
            nil
            '16199'
            'US'
            '493-7354'
            'Emery'
            '60262'
            'FOB'
            'Visa'
            23200.000000000000000000
            2.500000000000000000
            10.000000000000000000
            23789.990000000000000000)
          (
            1085.000000000000000000
            1721.000000000000000000
            32759.208333333332d
            32772.20833333333d
            137
            'Tom Alvarez'
            '539 Harbour Road'
            nil
            'Kailua-Kona'
            'HI'
            '83571'
            'US'
            '463-7428'
            'DHL'
            '16274'
            'Net 30'
            'Check'
            12120.000000000000000000
            4.000000000000000000
            5.000000000000000000
            6304.000000000000000000)
          (
            1086.000000000000000000
            1781.000000000000000000
            32759.583333333332d
            32773.58333333333d
            99
            'Aiko Chen'
            '594 Coral Street'
            nil
            'Freeport'
            nil
            '96951'
            'Bahamas'
            '407-8110'
            'UPS'
            '59779'
            'COD'
            'Cash'
            5750.000000000000000000
            4.500000000000000000
            35.000000000000000000
            6043.750000000000000000)
          (
            1087.000000000000000000
            1661.000000000000000000
            33145.25d
            33159.25d
            66
            'Tom Dunmore'
            '69 Coral Street'
            'Suite 353'
            'Nassau'
            nil
            '38521'
            'Bahamas'
            '572-8883'
            'DHL'
            nil
            'Net 30'
            'Cash'
            2260.000000000000000000
            5.000000000000000000
            43.000000000000000000
            2416.000000000000000000)
          (
            1088.000000000000000000
            1261.000000000000000000
            32548.166666666668d
            32549.166666666668d
            137
            'Tom Brook'
            '494 Harbour Road'
            nil
            'Freeport'
            nil
            '68169'
            'Bahamas'
            '723-5759'
            'US Mail'
            nil
            'FOB'
            'Credit'
            89100.000000000000000000
            3.500000000000000000
            21.000000000000000000
            92239.500000000000000000)
          (
            1089.000000000000000000
            1741.000000000000000000
            32357.458333333332d
            32376.458333333332d
            74
            'Grace Faro'
            '873 Reef Lane'
            nil
            'Bridgetown'
            nil
            '86607'
            'Barbados'
            '399-6374'
            'UPS'
            '60700'
            'FOB'
            'Visa'
            29470.000000000000000000
            3.000000000000000000
            6.000000000000000000
            30360.100000000000000000)
          (
            1090.000000000000000000
            1381.000000000000000000
            32770.166666666664d
            32771.166666666664d
            47
            'Maria Brook'
            '126 Coral Street'
            nil
            'Christiansted'
            nil
            '86902'
            'US'
            '283-2714'
            'Emery'
            '33152'
            'FOB'
            'Credit'
            25760.000000000000000000
            3.000000000000000000
            29.000000000000000000
            26561.800000000000000000)
          (
            1091.000000000000000000
            1231.000000000000000000
            32697.291666666668d
            32708.291666666668d
            93
            'Nina Gill'
            '720 Coral Street'
            'Suite 219'
            'Hamilton'
            nil
            '81810'
            'Bermuda'
            '667-8075'
            'UPS'
            '68118'
            'COD'
            'Check'
            13530.000000000000000000
            4.000000000000000000
            11.000000000000000000
            14082.200000000000000000)
          (
            1092.000000000000000000
            1231.000000000000000000
            32755.375d
            32762.375d
            21
            'Aiko Alvarez'
            '878 Lagoon Drive'
            'Suite 351'
            'Kapaa'
            'HI'
            '80120'
            'US'
            '755-3450'
            'UPS'
            '58260'
            'Net 60'
            'Check'
            24510.000000000000000000
            0.000000000000000000
            4.000000000000000000
            24514.000000000000000000)
          (
            1093.000000000000000000
            1251.000000000000000000
            32198.125d
            32204.125d
            40
            'Pedro Brook'
            '244 Harbour Road'
            nil
            'Kailua-Kona'
            'HI'
            '53488'
            'US'
            '676-8649'
            'Emery'
            nil
            'Net 60'
            'Visa'
            29310.000000000000000000
            3.000000000000000000
            22.000000000000000000
            30211.300000000000000000)
          (
            1094.000000000000000000
            1281.000000000000000000
            33204.666666666664d
            33209.666666666664d
            35
            'Lena Ilves'
            '854 Harbour Road'
            'Suite 446'
            'San Diego'
            'CA'
            '92530'
            'US'
            '535-1266'
            'FedEx'
            nil
            'FOB'
            'Credit'
            23810.000000000000000000
            4.000000000000000000
            20.000000000000000000
            24782.400000000000000000)
          (
            1095.000000000000000000
            1721.000000000000000000
            32592.708333333332d
            32598.708333333332d
            102
            'Viktor Hale'
            '236 Dock Way'
            nil
            'Bridgetown'
            nil
            '14796'
            'Barbados'
            '538-2916'
            'FedEx'
            '45164'
            'Net 60'
            'AmEx'
            25530.000000000000000000
            2.500000000000000000
            30.000000000000000000
            26198.240000000000000000)
          (
            1096.000000000000000000
            1661.000000000000000000
            33052.5d
            33061.5d
            75
            'John Ilves'
            '732 Palm Avenue'
            nil
            'Christiansted'
            nil
            '65990'
            'US'
            '417-4182'
            'US Mail'
            '69258'
            'Net 30'
            'COD'
            2190.000000000000000000
            2.000000000000000000
            0.000000000000000000
            2233.800000000000000000)
          (
            1097.000000000000000000
            1511.000000000000000000
            32668.75d
            32687.75d
            41
            'Nina Faro'
            '539 Harbour Road'
            nil
            'Hamilton'
            nil
            '70748'
            'Bermuda'
            '264-4444'
            'DHL'
            '40183'
            'COD'
            'AmEx'
            10720.000000000000000000
            3.000000000000000000
            41.000000000000000000
            11082.600000000000000000)
          (
            1098.000000000000000000
            1251.000000000000000000
            32503.708333333332d
            32504.708333333332d
            52
            'Tom Chen'
            '693 Harbour Road'
            nil
            'Christiansted'
            nil
            '30015'
            'US'
            '754-3653'
            'DHL'
            nil
            'FOB'
            'Visa'
            1560.000000000000000000
            2.500000000000000000
            9.000000000000000000
            1607.990000000000000000)
          (
            1099.000000000000000000
            1801.000000000000000000
            32988.208333333336d
            32998.208333333336d
            136
            'Pedro Brook'
            '287 Dock Way'
            nil
            'Nassau'
            nil
            '45828'
            'Bahamas'
            '754-8274'
            'UPS'
            '35464'
            'COD'
            'Check'
            510.000000000000000000
            0.000000000000000000
            43.000000000000000000
            553.000000000000000000)
          (
            1100.000000000000000000
            1751.000000000000000000
            32360.958333333332d
            32366.958333333332d
            140
            'Maria Ilves'
            '51 Coral Street'
            'Suite 164'
            'Sarasota'
            'FL'
            '26798'
            'US'
            '523-4051'
            'UPS'
            '87873'
            'Net 60'
            'Cash'
            22210.000000000000000000
            3.000000000000000000
            11.000000000000000000
            22887.300000000000000000)
          (
            1101.000000000000000000
            1571.000000000000000000
            32440.541666666668d
            32453.541666666668d
            96
            'Lena Hale'
            '430 Reef Lane'
            nil
            'Kingston'
            nil
            '17279'
            'Jamaica'
            '313-8048'
            'FedEx'
            '19884'
            'Net 60'
            'Credit'
            13350.000000000000000000
            3.500000000000000000
            21.000000000000000000
            13838.240000000000000000)
          (
            1102.000000000000000000
            1351.000000000000000000
            32961.666666666664d
            32963.666666666664d
            125
            'Aiko Ilves'
            '824 Coral Street'
            nil
            'Nassau'
            nil
            '54130'
            'Bahamas'
            '892-8896'
            'US Mail'
            '27796'
            'Net 60'
            'Credit'
            19480.000000000000000000
            4.500000000000000000
            46.000000000000000000
            20402.590000000000000000)
          (
            1103.000000000000000000
            1481.000000000000000000
            32265.125d
            32276.125d
            119
            'Maria Chen'
            '820 Lagoon Drive'
            nil
            'Kapaa'
            'HI'
            '66524'
            'US'
            '869-2441'
            'Emery'
            '60750'
            'Net 60'
            'Cash'
            2040.000000000000000000
            0.000000000000000000
            45.000000000000000000
            1042.000000000000000000)
          (
            1104.000000000000000000
            1411.000000000000000000
            32169.708333333332d
            32175.708333333332d
            106
            'Aiko Faro'
            '282 Dock Way'
            'Suite 179'
            'Bridgetown'
            nil
            '27123'
            'Barbados'
            '623-5546'
            'UPS'
            nil
            'Net 30'
            'Visa'
            9920.000000000000000000
            0.000000000000000000
            5.000000000000000000
            9925.000000000000000000)
          (
            1105.000000000000000000
            1421.000000000000000000
            32618.75d
            32629.75d
            113
            'Nina Chen'
            '836 Lagoon Drive'
            nil
            'Christiansted'
            nil
            '85679'
            'US'
            '374-7612'
            'US Mail'
            '81646'
            'COD'
            'COD'
            28850.000000000000000000
            0.000000000000000000
            25.000000000000000000
            28875.000000000000000000)
          (
            1106.000000000000000000
            1641.000000000000000000
            32522.541666666668d
            32540.541666666668d
            87
            'Maria Eriksen'
            '673 Dock Way'
            nil
            'Hamilton'
            nil
            '34079'
            'Bermuda'
            '327-3973'
            'US Mail'
            '71547'
            'COD'
            'Cash'
            9960.000000000000000000
            0.000000000000000000
            29.000000000000000000
            9989.000000000000000000)
          (
            1107.000000000000000000
            1591.000000000000000000
            32328.083333333332d
            32344.083333333332d
            139
            'Pedro Alvarez'
            '647 Reef Lane'
            nil
            'Bridgetown'
            nil
            '88740'
            'Barbados'
            '639-2806'
            'US Mail'
            '33442'
            'FOB'
            'AmEx'
            6480.000000000000000000
            0.000000000000000000
            31.000000000000000000
            6511.000000000000000000)
          (
            1108.000000000000000000
            1621.000000000000000000
            33134.041666666664d
            33139.041666666664d
            24
            'Omar Eriksen'
            '531 Harbour Road'
            nil
            'Nassau'
            nil
            '86526'
            'Bahamas'
            '456-2523'
            'US Mail'
            nil
            'Net 30'
            'AmEx'
            13370.000000000000000000
            2.500000000000000000
            31.000000000000000000
            6867.000000000000000000)
          (
            1109.000000000000000000
            1341.000000000000000000
            32151.875d
            32169.875d
            121
            'John Alvarez'
            '520 Lagoon Drive'
            'Suite 110'
            'Kapaa'
            'HI'
            '48056'
            'US'
            '634-3532'
            'FedEx'
            '44002'
            'COD'
            'Credit'
            29100.000000000000000000
            3.500000000000000000
            0.000000000000000000
            30118.490000000000000000)
          (
            1110.000000000000000000
            1761.000000000000000000
            32490.916666666668d
            32510.916666666668d
            24
            'Viktor Dunmore'
            '828 Harbour Road'
            nil
            'Kapaa'
            'HI'
            '71215'
            'US'
            '801-7042'
            'FedEx'
            '73448'
            'COD'
            'Check'
            21280.000000000000000000
            0.000000000000000000
            18.000000000000000000
            21298.000000000000000000)
          (
            1111.000000000000000000
            1551.000000000000000000
            32770.583333333336d
            32775.583333333336d
            13
            'Lena Ilves'
            '650 Palm Avenue'
            'Suite 290'
            'Bridgetown'
            nil
            '44484'
            'Barbados'
            '678-8274'
            'DHL'
            nil
            'Net 60'
            'Visa'
            15030.000000000000000000
            3.000000000000000000
            40.000000000000000000
            15520.900000000000000000)
          (
            1112.000000000000000000
            1711.000000000000000000
            32176.416666666668d
            32192.416666666668d
            37
            'Aiko Alvarez'
            '287 Palm Avenue'
            nil
            'Christiansted'
            nil
            '82979'
            'US'
            '533-9661'
            'FedEx'
            '19938'
            'FOB'
            'Check'
            23160.000000000000000000
            2.000000000000000000
            7.000000000000000000
            23630.200000000000000000)
          (
            1113.000000000000000000
            1631.000000000000000000
            32288.708333333332d
            32289.708333333332d
            141
            'Pedro Dunmore'
            '85 Reef Lane'
            nil
            'Kingston'
            nil
            '78011'
            'Jamaica'
            '293-4753'
            'Emery'
            '51570'
            'FOB'
            'Cash'
            8440.000000000000000000
            2.000000000000000000
            41.000000000000000000
            8649.790000000001000000)
          (
            1114.000000000000000000
            1231.000000000000000000
            32755.666666666668d
            32770.66666666667d
            134
            'Aiko Eriksen'
            '350 Dock Way'
            nil
            'San Diego'
            'CA'
            '98183'
            'US'
            '881-8548'
            'US Mail'
            '84129'
            'Net 30'
            'COD'
            24400.000000000000000000
            0.000000000000000000
            22.000000000000000000
            24422.000000000000000000)
          (
            1115.000000000000000000
            1361.000000000000000000
            33009.291666666664d
            33019.291666666664d
            12
            'Maria Hale'
            '473 Dock Way'
            nil
            'Nassau'
            nil
            '20590'
            'Bahamas'
            '463-7282'
            'US Mail'
            nil
            'COD'
            'Visa'
            10440.000000000000000000
            2.000000000000000000
            29.000000000000000000
            10677.800000000000000000)
          (
            1116.000000000000000000
            1631.000000000000000000
            32927.583333333336d
            32935.583333333336d
            67
            'Lena Brook'
            '439 Reef Lane'
            'Suite 180'
            'Hamilton'
            nil
            '80137'
            'Bermuda'
            '255-3422'
            'Emery'
            nil
            'FOB'
            'AmEx'
            6900.000000000000000000
            2.500000000000000000
            33.000000000000000000
            7105.490000000000000000)
          (
            1117.000000000000000000
            1531.000000000000000000
            32749.833333333332d
            32763.833333333332d
            7
            'Viktor Eriksen'
            '586 Harbour Road'
            nil
            'Kailua-Kona'
            'HI'
            '23474'
            'US'
            '490-1623'
            'FedEx'
            '28614'
            'COD'
            'Check'
            440.000000000000000000
            0.000000000000000000
            4.000000000000000000
            222.000000000000000000)
          (
            1118.000000000000000000
            1781.000000000000000000
            33230.333333333336d
            33247.333333333336d
            56
            'Nina Hale'
            '340 Dock Way'
            nil
            'San Diego'
            'CA'
            '96945'
            'US'
            '431-3455'
            'DHL'
            '77339'
            'FOB'
            'Cash'
            4070.000000000000000000
            2.000000000000000000
            42.000000000000000000
            4193.390000000000000000)
          (
            1119.000000000000000000
            1761.000000000000000000
            32291.75d
            32305.75d
            90
            'Grace Eriksen'
            '621 Reef Lane'
            nil
            'Kapaa'
            'HI'
            '64257'
            'US'
            '883-4971'
            'FedEx'
            '22899'
            'FOB'
            'Visa'
            18970.000000000000000000
            0.000000000000000000
            25.000000000000000000
            18995.000000000000000000)
          (
            1120.000000000000000000
            1341.000000000000000000
            32222.416666666668d
            32229.416666666668d
            107
            'Lena Eriksen'
            '617 Palm Avenue'
            nil
            'Freeport'
            nil
            '68359'
            'Bahamas'
            '694-8602'
            'DHL'
            '63530'
            'Net 30'
            'Visa'
            2050.000000000000000000
            3.000000000000000000
            34.000000000000000000
            2145.500000000000000000)
          (
            1121.000000000000000000
            1311.000000000000000000
            33038.708333333336d
            33046.708333333336d
            9
            'Grace Ilves'
            '2 Harbour Road'
            nil
            'Bridgetown'
            nil
            '11836'
            'Barbados'
            '329-7287'
            'US Mail'
            '41592'
            'Net 60'
            'Credit'
            10520.000000000000000000
            4.000000000000000000
            44.000000000000000000
            10984.800000000000000000)
          (
            1122.000000000000000000
            1361.000000000000000000
            33063.833333333336d
            33068.833333333336d
            86
            'Viktor Faro'
            '766 Coral Street'
            nil
            'Sarasota'
            'FL'
            '83328'
            'US'
            '877-9769'
            'DHL'
            '87266'
            'FOB'
            'Cash'
            12680.000000000000000000
            3.000000000000000000
            28.000000000000000000
            13088.400000000000000000)
          (
            1123.000000000000000000
            1411.000000000000000000
            32948.25d
            32949.25d
            91
            'Omar Eriksen'
            '815 Coral Street'
            'Suite 365'
            'Freeport'
            nil
            '33173'
            'Bahamas'
            '804-2167'
            'UPS'
            nil
            'FOB'
            'Credit'
            11770.000000000000000000
            0.000000000000000000
            9.000000000000000000
            11779.000000000000000000)
          (
            1124.000000000000000000
            1411.000000000000000000
            32211.916666666668d
            32227.916666666668d
            87
            'Lena Dunmore'
            '133 Harbour Road'
            nil
            'Christiansted'
            nil
            '58661'
            'US'
            '841-7947'
            'Emery'
            '78172'
            'Net 60'
            'Cash'
            76610.000000000000000000
            4.500000000000000000
            19.000000000000000000
            80076.450000000000000000)
          (
            1125.000000000000000000
            1331.000000000000000000
            32459.25d
            32473.25d
            120
            'Omar Gill'
            '360 Palm Avenue'
            nil
            'Sarasota'
            'FL'
            '38869'
            'US'
            '287-6195'
            'Emery'
            '42587'
            'FOB'
            'Visa'
            10630.000000000000000000
            4.500000000000000000
            44.000000000000000000
            5576.000000000000000000)
          (
            1126.000000000000000000
            1481.000000000000000000
            32462.75d
            32467.75d
            113
            'Nina Gill'
            '885 Dock Way'
            'Suite 118'
            'Kapaa'
            'HI'
            '70226'
            'US'
            '598-1320'
            'US Mail'
            '16982'
            'Net 60'
            'AmEx'
            10430.000000000000000000
            5.000000000000000000
            5.000000000000000000
            10956.500000000000000000)
          (
            1127.000000000000000000
            1231.000000000000000000
            32487.208333333332d
            32488.208333333332d
            120
            'Lena Faro'
            '73 Palm Avenue'
            nil
            'Freeport'
            nil
            '39067'
            'Bahamas'
            '877-3559'
            'US Mail'
            '42666'
            'Net 60'
            'Visa'
            15510.000000000000000000
            3.500000000000000000
            27.000000000000000000
            16079.840000000000000000)
          (
            1128.000000000000000000
            1601.000000000000000000
            32799.125d
            32816.125d
            26
            'Grace Gill'
            '582 Dock Way'
            nil
            'Kailua-Kona'
            'HI'
            '31849'
            'US'
            '447-6580'
            'UPS'
            '22578'
            'Net 30'
            'Credit'
            20100.000000000000000000
            2.500000000000000000
            23.000000000000000000
            20625.500000000000000000)
          (
            1129.000000000000000000
            1421.000000000000000000
            32382.625d
            32389.625d
            31
            'Pedro Chen'
            '547 Coral Street'
            nil
            'Hamilton'
            nil
            '84255'
            'Bermuda'
            '592-6280'
            'UPS'
            '32845'
            'FOB'
            'COD'
            25700.000000000000000000
            0.000000000000000000
            29.000000000000000000
            25729.000000000000000000)
          (
            1130.000000000000000000
            1651.000000000000000000
            32939.541666666664d
            32949.541666666664d
            54
            'Pedro Ilves'
            '836 Harbour Road'
            nil
            'Hamilton'
            nil
            '63168'
            'Bermuda'
            '566-9015'
            'UPS'
            '85525'
            'COD'
            'Visa'
            22950.000000000000000000
            2.500000000000000000
            27.000000000000000000
            23550.740000000000000000)
          (
            1131.000000000000000000
            1541.000000000000000000
            32310.666666666668d
            32329.666666666668d
            13
            'Viktor Chen'
            '533 Lagoon Drive'
            nil
            'Nassau'
            nil
            '41452'
            'Bahamas'
            '252-1615'
            'UPS'
            '23528'
            'Net 30'
            'Check'
            5070.000000000000000000
            0.000000000000000000
            42.000000000000000000
            5112.000000000000000000)
          (
            1132.000000000000000000
            1731.000000000000000000
            33037.458333333336d
            33039.458333333336d
            100
            'Omar Chen'
            '549 Lagoon Drive'
            nil
            'San Diego'
            'CA'
            '58033'
            'US'
            '300-4086'
            'UPS'
            '14767'
            'Net 30'
            'Visa'
            18760.000000000000000000
            4.000000000000000000
            27.000000000000000000
            19537.400000000000000000)
          (
            1133.000000000000000000
            1561.000000000000000000
            32380.041666666668d
            32399.041666666668d
            83
            'Tom Ilves'
            '314 Harbour Road'
            nil
            'Kailua-Kona'
            'HI'
            '92818'
            'US'
            '346-9230'
            'DHL'
            '73898'
            'COD'
            'AmEx'
            6700.000000000000000000
            0.000000000000000000
            30.000000000000000000
            6730.000000000000000000)
          (
            1134.000000000000000000
            1501.000000000000000000
            32394.125d
            32398.125d
            40
            'Pedro Chen'
            '720 Lagoon Drive'
            nil
            'Kapaa'
            'HI'
            '75977'
            'US'
            '398-1977'
            'US Mail'
            nil
            'Net 60'
            'Check'
            2140.000000000000000000
            3.000000000000000000
            42.000000000000000000
            2246.200000000000000000)
          (
            1135.000000000000000000
            1621.000000000000000000
            32804.916666666664d
            32813.916666666664d
            63
            'Lena Ilves'
            '567 Lagoon Drive'
            nil
            'Kingston'
            nil
            '54738'
            'Jamaica'
            '687-8718'
            'US Mail'
            nil
            'Net 60'
            'Check'
            23460.000000000000000000
            0.000000000000000000
            0.000000000000000000
            23460.000000000000000000)
          (
            1136.000000000000000000
            1431.000000000000000000
            32887.375d
            32897.375d
            18
            'John Alvarez'
            '552 Coral Street'
            nil
            'Hamilton'
            nil
            '69931'
            'Bermuda'
            '578-1849'
            'FedEx'
            nil
            'COD'
            'Check'
            9760.000000000000000000
            2.000000000000000000
            19.000000000000000000
            9974.200000000001000000)
          (
            1137.000000000000000000
            1581.000000000000000000
            33015.625d
            33023.625d
            36
            'Nina Eriksen'
            '716 Palm Avenue'
            nil
            'Sarasota'
            'FL'
            '39554'
            'US'
            '424-6220'
            'Emery'
            '74174'
            'Net 30'
            'Cash'
            8930.000000000000000000
            0.000000000000000000
            24.000000000000000000
            8954.000000000000000000)
          (
            1138.000000000000000000
            1461.000000000000000000
            32887.375d
            32892.375d
            81
            'Lena Eriksen'
            '481 Palm Avenue'
            'Suite 343'
            'Kapaa'
            'HI'
            '87519'
            'US'
            '249-6437'
            'US Mail'
            '80712'
            'COD'
            'Cash'
            29140.000000000000000000
            0.000000000000000000
            15.000000000000000000
            29155.000000000000000000)
          (
            1139.000000000000000000
            1781.000000000000000000
            32887.208333333336d
            32891.208333333336d
            112
            'Viktor Chen'
            '259 Lagoon Drive'
            'Suite 126'
            'Kailua-Kona'
            'HI'
            '57490'
            'US'
            '811-9229'
            'DHL'
            '63297'
            'COD'
            'COD'
            26240.000000000000000000
            3.000000000000000000
            22.000000000000000000
            27049.200000000000000000)
          (
            1140.000000000000000000
            1571.000000000000000000
            33087.083333333336d
            33089.083333333336d
            40
            'Lena Faro'
            '373 Dock Way'
            nil
            'Hamilton'
            nil
            '41594'
            'Bermuda'
            '237-6795'
            'FedEx'
            '19448'
            'FOB'
            'Visa'
            4680.000000000000000000
            2.000000000000000000
            12.000000000000000000
            4785.600000000000000000)
          (
            1141.000000000000000000
            1321.000000000000000000
            32854.583333333336d
            32862.583333333336d
            97
            'Tom Eriksen'
            '308 Lagoon Drive'
            nil
            'Kingston'
            nil
            '50832'
            'Jamaica'
            '422-3907'
            'FedEx'
            '69367'
            'Net 30'
            'Credit'
            57600.000000000000000000
            4.500000000000000000
            41.000000000000000000
            30116.000000000000000000)
          (
            1142.000000000000000000
            1351.000000000000000000
            32563.041666666668d
            32565.041666666668d
            46
            'Lena Faro'
            '763 Harbour Road'
            'Suite 462'
            'San Diego'
            'CA'
            '49065'
            'US'
            '511-2578'
            'FedEx'
            nil
            'FOB'
            'Credit'
            29320.000000000000000000
            2.500000000000000000
            46.000000000000000000
            30098.990000000000000000)
          (
            1143.000000000000000000
            1331.000000000000000000
            32191.125d
            32201.125d
            12
            'Nina Faro'
            '143 Coral Street'
            nil
            'Kailua-Kona'
            'HI'
            '27486'
            'US'
            '360-5916'
            'US Mail'
            nil
            'Net 30'
            'Credit'
            13690.000000000000000000
            0.000000000000000000
            28.000000000000000000
            13718.000000000000000000)
          (
            1144.000000000000000000
            1591.000000000000000000
            33119d
            33122d
            91
            'Omar Dunmore'
            '171 Harbour Road'
            nil
            'Kailua-Kona'
            'HI'
            '19279'
            'US'
            '577-4059'
            'FedEx'
            nil
            'Net 30'
            'Cash'
            79170.000000000000000000
            0.000000000000000000
            19.000000000000000000
            79189.000000000000000000)
          (
            1145.000000000000000000
            1241.000000000000000000
            32784.916666666664d
            32801.916666666664d
            141
            'Pedro Alvarez'
            '414 Reef Lane'
            nil
            'San Diego'
            'CA'
            '98068'
            'US'
            '253-4485'
            'FedEx'
            '76526'
            'COD'
            'Visa'
            7740.000000000000000000
            4.000000000000000000
            6.000000000000000000
            8055.600000000000000000)
          (
            1146.000000000000000000
            1651.000000000000000000
            33185.958333333336d
            33192.958333333336d
            61
            'Pedro Chen'
            '854 Dock Way'
            nil
            'Kingston'
            nil
            '63238'
            'Jamaica'
            '734-9714'
            'Emery'
            nil
            'Net 60'
            'Check'
            26770.000000000000000000
            2.500000000000000000
            14.000000000000000000
            27453.240000000000000000)
          (
            1147.000000000000000000
            1291.000000000000000000
            32314.291666666668d
            32328.291666666668d
            57
            'Aiko Faro'
            '200 Lagoon Drive'
            nil
            'Kapaa'
            'HI'
            '70330'
            'US'
            '497-2907'
            'Emery'
            '67303'
            'Net 60'
            'Visa'
            4540.000000000000000000
            0.000000000000000000
            40.000000000000000000
            4580.000000000000000000)
          (
            1148.000000000000000000
            1651.000000000000000000
            33162.041666666664d
            33167.041666666664d
            53
            'Tom Brook'
            '21 Dock Way'
            'Suite 252'
            'Kingston'
            nil
            '48340'
            'Jamaica'
            '221-4627'
            'DHL'
            '82682'
            'COD'
            'Visa'
            16090.000000000000000000
            3.500000000000000000
            18.000000000000000000
            16671.140000000000000000)
          (
            1149.000000000000000000
            1681.000000000000000000
            33031.958333333336d
            33035.958333333336d
            5
            'Nina Hale'
            '248 Reef Lane'
            nil
            'San Diego'
            'CA'
            '14910'
            'US'
            '480-1481'
            'UPS'
            '56084'
            'Net 30'
            'COD'
            19490.000000000000000000
            0.000000000000000000
            20.000000000000000000
            19510.000000000000000000)
          (
            1150.000000000000000000
            1501.000000000000000000
            32387.958333333332d
            32399.958333333332d
            82
            'Aiko Eriksen'
            '501 Lagoon Drive'
            'Suite 106'
            'Kingston'
            nil
            '26512'
            'Jamaica'
            '530-6918'
            'UPS'
            nil
            'Net 60'
            'Cash'
            10500.000000000000000000
            3.000000000000000000
            37.000000000000000000
            10852.000000000000000000)
          (
            1151.000000000000000000
            1271.000000000000000000
            32871.333333333336d
            32889.333333333336d
            39
            'Lena Gill'
            '424 Reef Lane'
            nil
            'Kingston'
            nil
            '39096'
            'Jamaica'
            '827-1873'
            'Emery'
            nil
            'Net 30'
            'Check'
            20290.000000000000000000
            4.000000000000000000
            2.000000000000000000
            21103.600000000000000000)
          (
            1152.000000000000000000
            1621.000000000000000000
            32939.583333333336d
            32953.583333333336d
            94
            'Grace Gill'
            '313 Coral Street'
            nil
            'Sarasota'
            'FL'
            '45464'
            'US'
            '598-6673'
            'DHL'
            '78300'
            'Net 60'
            'Credit'
            1780.000000000000000000
            0.000000000000000000
            10.000000000000000000
            1790.000000000000000000)
          (
            1153.000000000000000000
            1241.000000000000000000
            32679.25d
            32695.25d
            122
            'Pedro Eriksen'
            '64 Reef Lane'
            nil
            'Freeport'
            nil
            '23983'
            'Bahamas'
            '699-1588'
            'DHL'
            '72852'
            'COD'
            'Credit'
            20390.000000000000000000
            0.000000000000000000
            11.000000000000000000
            20401.000000000000000000)
          (
            1154.000000000000000000
            1811.000000000000000000
            32443.416666666668d
            32446.416666666668d
            49
            'Viktor Alvarez'
            '185 Harbour Road'
            'Suite 434'
            'Kingston'
            nil
            '31969'
            'Jamaica'
            '740-5099'
            'DHL'
            nil
            'Net 30'
            'COD'
            80040.000000000000000000
            5.000000000000000000
            41.000000000000000000
            84083.000000000000000000)
          (
            1155.000000000000000000
            1561.000000000000000000
            32738d
            32744d
            110
            'Aiko Eriksen'
            '280 Reef Lane'
            nil
            'Kapaa'
            'HI'
            '93287'
            'US'
            '388-3558'
            'US Mail'
            '22945'
            'FOB'
            'Credit'
            85180.000000000000000000
            5.000000000000000000
            26.000000000000000000
            89465.000000000000000000)
          (
            1156.000000000000000000
            1601.000000000000000000
            32795.916666666664d
            32814.916666666664d
            32
            'John Brook'
            '736 Harbour Road'
            nil
            'San Diego'
            'CA'
            '69780'
            'US'
            '584-1301'
            'DHL'
            '12719'
            'FOB'
            'Credit'
            29590.000000000000000000
            0.000000000000000000
            38.000000000000000000
            29628.000000000000000000)
          (
            1157.000000000000000000
            1241.000000000000000000
            32551.083333333332d
            32556.083333333332d
            104
            'Pedro Alvarez'
            '803 Dock Way'
            nil
            'Kailua-Kona'
            'HI'
            '73111'
            'US'
            '275-9953'
            'DHL'
            '50622'
            'Net 30'
            'Check'
            15690.000000000000000000
            4.500000000000000000
            42.000000000000000000
            8219.000000000000000000)
          (
            1158.000000000000000000
            1341.000000000000000000
            32549.916666666668d
            32559.916666666668d
            4
            'Omar Dunmore'
            '211 Lagoon Drive'
            nil
            'Bridgetown'
            nil
            '24870'
            'Barbados'
            '456-7563'
            'Emery'
            '70878'
            'COD'
            'Credit'
            25170.000000000000000000
            0.000000000000000000
            49.000000000000000000
            25219.000000000000000000)
          (
            1159.000000000000000000
            1501.000000000000000000
            32614.583333333332d
            32633.583333333332d
            25
            'Nina Brook'
            '513 Coral Street'
            nil
            'Christiansted'
            nil
            '52280'
            'US'
            '848-2461'
            'US Mail'
            '85659'
            'Net 60'
            'AmEx'
            23770.000000000000000000
            4.500000000000000000
            2.000000000000000000
            24841.650000000000000000)
          (
            1160.000000000000000000
            1541.000000000000000000
            32610.375d
            32626.375d
            11
            'Lena Alvarez'
            '846 Harbour Road'
            nil
            'Kailua-Kona'
            'HI'
            '64905'
            'US'
            '411-2349'
            'US Mail'
            '13609'
            'COD'
            'Visa'
            77440.000000000000000000
            3.500000000000000000
            11.000000000000000000
            80161.390000000000000000)
          (
            1161.000000000000000000
            1531.000000000000000000
            33098.958333333336d
            33104.958333333336d
            82
            'Nina Faro'
            '336 Palm Avenue'
            nil
            'Freeport'
            nil
            '31179'
            'Bahamas'
            '311-7875'
            'FedEx'
            nil
            'FOB'
            'COD'
            20440.000000000000000000
            5.000000000000000000
            1.000000000000000000
            10731.000000000000000000)
          (
            1162.000000000000000000
            1521.000000000000000000
            32876.833333333336d
            32880.833333333336d
            102
            'Pedro Brook'
            '312 Harbour Road'
            nil
            'Nassau'
            nil
            '25087'
            'Bahamas'
            '652-5984'
            'DHL'
            '16611'
            'COD'
            'Visa'
            9410.000000000000000000
            2.500000000000000000
            38.000000000000000000
            9683.250000000000000000)
          (
            1163.000000000000000000
            1441.000000000000000000
            33130d
            33131d
            47
            'Tom Gill'
            '114 Harbour Road'
            'Suite 138'
            'Christiansted'
            nil
            '37892'
            'US'
            '452-8255'
            'UPS'
            '44897'
            'Net 30'
            'Credit'
            22810.000000000000000000
            4.000000000000000000
            0.000000000000000000
            23722.400000000000000000)
          (
            1164.000000000000000000
            1791.000000000000000000
            32860.75d
            32864.75d
            5
            'Maria Brook'
            '829 Dock Way'
            nil
            'Sarasota'
            'FL'
            '40500'
            'US'
            '393-2885'
            'US Mail'
            '39638'
            'Net 30'
            'Credit'
            5740.000000000000000000
            0.000000000000000000
            23.000000000000000000
            5763.000000000000000000)
          (
            1165.000000000000000000
            1651.000000000000000000
            32275.416666666668d
            32279.416666666668d
            19
            'Grace Eriksen'
            '357 Coral Street'
            'Suite 104'
            'Kingston'
            nil
            '17823'
            'Jamaica'
            '405-3346'
            'UPS'
            '86331'
            'FOB'
            'AmEx'
            510.000000000000000000
            4.000000000000000000
            24.000000000000000000
            554.400000000000000000)
          (
            1166.000000000000000000
            1471.000000000000000000
            32493.125d
            32513.125d
            127
            'Grace Eriksen'
            '65 Reef Lane'
            nil
            'Kingston'
            nil
            '94188'
            'Jamaica'
            '774-7692'
            'Emery'
            nil
            'Net 60'
            'Visa'
            25840.000000000000000000
            0.000000000000000000
            39.000000000000000000
            25879.000000000000000000)
          (
            1167.000000000000000000
            1561.000000000000000000
            32778.291666666664d
            32789.291666666664d
            70
            'Aiko Brook'
            '409 Lagoon Drive'
            nil
            'Kailua-Kona'
            'HI'
            '90573'
            'US'
            '718-1423'
            'US Mail'
            '29022'
            'Net 30'
            'Visa'
            19580.000000000000000000
            2.500000000000000000
            12.000000000000000000
            20081.500000000000000000)
          (
            1168.000000000000000000
            1401.000000000000000000
            32488.708333333332d
            32501.708333333332d
            111
            'Viktor Hale'
            '673 Harbour Road'
            nil
            'Kailua-Kona'
            'HI'
            '71975'
            'US'
            '854-4742'
            'Emery'
            '47160'
            'Net 60'
            'Credit'
            4770.000000000000000000
            3.500000000000000000
            24.000000000000000000
            4960.950000000000000000)
          (
            1169.000000000000000000
            1361.000000000000000000
            32516.208333333332d
            32528.208333333332d
            129
            'Aiko Chen'
            '243 Palm Avenue'
            nil
            'San Diego'
            'CA'
            '48875'
            'US'
            '592-7088'
            'UPS'
            '10885'
            'FOB'
            'Credit'
            12200.000000000000000000
            0.000000000000000000
            37.000000000000000000
            12237.000000000000000000)
          (
            1170.000000000000000000
            1381.000000000000000000
            32425.75d
            32433.75d
            110
            'Grace Chen'
            '723 Lagoon Drive'
            'Suite 469'
            'Sarasota'
            'FL'
            '74148'
            'US'
            '827-2142'
            'Emery'
            '29330'
            'Net 30'
            'Credit'
            28110.000000000000000000
            4.000000000000000000
            33.000000000000000000
            29267.400000000000000000)
          (
            1171.000000000000000000
            1721.000000000000000000
            33230.208333333336d
            33248.208333333336d
            119
            'Omar Ilves'
            '385 Lagoon Drive'
            nil
            'Kailua-Kona'
            'HI'
            '11982'
            'US'
            '532-4236'
            'DHL'
            '67551'
            'Net 60'
            'Credit'
            29720.000000000000000000
            2.500000000000000000
            2.000000000000000000
            30464.990000000000000000)
          (
            1172.000000000000000000
            1781.000000000000000000
            32643.5d
            32657.5d
            92
            'Omar Dunmore'
            '751 Reef Lane'
            nil
            'Bridgetown'
            nil
            '70250'
            'Barbados'
            '484-6580'
            'DHL'
            '38503'
            'Net 30'
            'AmEx'
            18350.000000000000000000
            4.000000000000000000
            1.000000000000000000
            19085.000000000000000000)
          (
            1173.000000000000000000
            1421.000000000000000000
            32960.791666666664d
            32979.791666666664d
            101
            'Pedro Brook'
            '81 Harbour Road'
            nil
            'Kingston'
            nil
            '24048'
            'Jamaica'
            '386-7028'
            'Emery'
            '66770'
            'COD'
            'Visa'
            8580.000000000000000000
            0.000000000000000000
            10.000000000000000000
            8590.000000000000000000)
          (
            1174.000000000000000000
            1631.000000000000000000
            32230.166666666668d
            32248.166666666668d
            93
            'John Dunmore'
            '704 Coral Street'
            nil
            'Freeport'
            nil
            '73388'
            'Bahamas'
            '710-1952'
            'Emery'
            nil
            'Net 30'
            'Cash'
            26470.000000000000000000
            4.500000000000000000
            36.000000000000000000
            27697.150000000000000000)
          (
            1175.000000000000000000
            1261.000000000000000000
            32745.708333333332d
            32765.708333333332d
            10
            'Aiko Ilves'
            '860 Coral Street'
            'Suite 482'
            'Sarasota'
            'FL'
            '16852'
            'US'
            '539-8560'
            'FedEx'
            '68663'
            'Net 30'
            'Check'
            83680.000000000000000000
            3.000000000000000000
            42.000000000000000000
            86232.399999999990000000)
          (
            1176.000000000000000000
            1751.000000000000000000
            32520.291666666668d
            32529.291666666668d
            114
            'Omar Ilves'
            '96 Dock Way'
            nil
            'Hamilton'
            nil
            '70792'
            'Bermuda'
            '499-9700'
            'DHL'
            '15905'
            'Net 30'
            'COD'
            29190.000000000000000000
            5.000000000000000000
            40.000000000000000000
            15344.000000000000000000)
          (
            1177.000000000000000000
            1561.000000000000000000
            32947.541666666664d
            32956.541666666664d
            32
            'John Brook'
            '144 Coral Street'
            nil
            'Bridgetown'
            nil
            '75437'
            'Barbados'
            '233-7160'
            'UPS'
            nil
            'COD'
            'Credit'
            28980.000000000000000000
            4.500000000000000000
            29.000000000000000000
            30313.100000000000000000)
          (
            1178.000000000000000000
            1541.000000000000000000
            33234d
            33238d
            49
            'John Ilves'
            '39 Dock Way'
            nil
            'Kapaa'
            'HI'
            '97327'
            'US'
            '754-5772'
            'UPS'
            nil
            'Net 30'
            'COD'
            19010.000000000000000000
            2.500000000000000000
            5.000000000000000000
            19490.250000000000000000)
          (
            1179.000000000000000000
            1311.000000000000000000
            32146.333333333332d
            32149.333333333332d
            93
            'Lena Ilves'
            '536 Lagoon Drive'
            nil
            'Kingston'
            nil
            '44519'
            'Jamaica'
            '740-4336'
            'Emery'
            nil
            'FOB'
            'Visa'
            84680.000000000000000000
            0.000000000000000000
            42.000000000000000000
            84722.000000000000000000)
          (
            1180.000000000000000000
            1741.000000000000000000
            32745.416666666668d
            32764.416666666668d
            81
            'John Alvarez'
            '321 Reef Lane'
            nil
            'Bridgetown'
            nil
            '59455'
            'Barbados'
            '866-7858'
            'DHL'
            nil
            'Net 60'
            'Visa'
            6890.000000000000000000
            3.500000000000000000
            5.000000000000000000
            7136.150000000000000000)
          (
            1181.000000000000000000
            1541.000000000000000000
            32847.875d
            32854.875d
            133
            'Tom Gill'
            '536 Reef Lane'
            'Suite 438'
            'San Diego'
            'CA'
            '87154'
            'US'
            '899-8611'
            'DHL'
            nil
            'FOB'
            'Visa'
            25120.000000000000000000
            2.500000000000000000
            48.000000000000000000
            25795.990000000000000000)
          (
            1182.000000000000000000
            1521.000000000000000000
            32370.416666666668d
            32384.416666666668d
            140
            'Lena Ilves'
            '49 Lagoon Drive'
            nil
            'Nassau'
            nil
            '65516'
            'Bahamas'
            '724-9127'
            'US Mail'
            '69251'
            'COD'
            'Cash'
            12340.000000000000000000
            4.500000000000000000
            31.000000000000000000
            12926.300000000000000000)
          (
            1183.000000000000000000
            1491.000000000000000000
            33014d
            33029d
            55
            'Lena Brook'
            '698 Reef Lane'
            nil
            'Hamilton'
            nil
            '82440'
            'Bermuda'
            '421-3754'
            'DHL'
            '54589'
            'COD'
            'COD'
            91650.000000000000000000
            0.000000000000000000
            42.000000000000000000
            91692.000000000000000000)
          (
            1184.000000000000000000
            1291.000000000000000000
            32781.125d
            32791.125d
            132
            'Pedro Chen'
            '384 Lagoon Drive'
            'Suite 457'
            'Bridgetown'
            nil
            '39731'
            'Barbados'
            '426-4390'
            'FedEx'
            nil
            'Net 30'
            'Cash'
            9120.000000000000000000
            0.000000000000000000
            41.000000000000000000
            9161.000000000000000000)
          (
            1185.000000000000000000
            1661.000000000000000000
            32729.791666666668d
            32743.791666666668d
            66
            'Tom Chen'
            '850 Palm Avenue'
            'Suite 304'
            'Kailua-Kona'
            'HI'
            '84302'
            'US'
            '784-6317'
            'Emery'
            '25213'
            'FOB'
            'Check'
            8340.000000000000000000
            2.000000000000000000
            2.000000000000000000
            8508.790000000001000000)
          (
            1186.000000000000000000
            1451.000000000000000000
            33048.208333333336d
            33057.208333333336d
            128
            'Omar Gill'
            '257 Dock Way'
            nil
            'San Diego'
            'CA'
            '24945'
            'US'
            '218-4222'
            'DHL'
            '39857'
            'Net 60'
            'COD'
            6970.000000000000000000
            3.000000000000000000
            45.000000000000000000
            7224.100000000000000000)
          (
            1187.000000000000000000
            1381.000000000000000000
            32304.041666666668d
            32315.041666666668d
            45
            'Nina Brook'
            '21 Dock Way'
            nil
            'Christiansted'
            nil
            '12767'
            'US'
            '749-3324'
            'FedEx'
            nil
            'FOB'
            'Credit'
            9240.000000000000000000
            0.000000000000000000
            47.000000000000000000
            9287.000000000000000000)
          (
            1188.000000000000000000
            1351.000000000000000000
            32437.041666666668d
            32447.041666666668d
            48
            'John Alvarez'
            '876 Harbour Road'
            'Suite 156'
            'Sarasota'
            'FL'
            '97480'
            'US'
            '889-3180'
            'FedEx'
            '12788'
            'COD'
            'Check'
            1360.000000000000000000
            4.500000000000000000
            27.000000000000000000
            724.000000000000000000)
          (
            1189.000000000000000000
            1811.000000000000000000
            32620.875d
            32627.875d
            90
            'Tom Eriksen'
            '612 Dock Way'
            nil
            'San Diego'
            'CA'
            '82552'
            'US'
            '470-9648'
            'US Mail'
            '66099'
            'Net 30'
            'Check'
            28900.000000000000000000
            0.000000000000000000
            26.000000000000000000
            28926.000000000000000000)
          (
            1190.000000000000000000
            1341.000000000000000000
            32275.333333333332d
            32292.333333333332d
            19
            'Viktor Ilves'
            '615 Dock Way'
            'Suite 302'
            'Christiansted'
            nil
            '74850'
            'US'
            '456-4944'
            'Emery'
            nil
            'Net 60'
            'Visa'
            4260.000000000000000000
            0.000000000000000000
            3.000000000000000000
            2131.000000000000000000)
          (
            1191.000000000000000000
            1271.000000000000000000
            32214.791666666668d
            32221.791666666668d
            29
            'Omar Faro'
            '3 Palm Avenue'
            'Suite 288'
            'Freeport'
            nil
            '55293'
            'Bahamas'
            '878-7129'
            'FedEx'
            nil
            'Net 30'
            'Credit'
            21850.000000000000000000
            0.000000000000000000
            16.000000000000000000
            21866.000000000000000000)
          (
            1192.000000000000000000
            1431.000000000000000000
            32530.291666666668d
            32550.291666666668d
            14
            'Omar Eriksen'
            '844 Coral Street'
            nil
            'Christiansted'
            nil
            '18051'
            'US'
            '738-6062'
            'Emery'
            '11261'
            'Net 30'
            'Credit'
            21040.000000000000000000
            5.000000000000000000
            2.000000000000000000
            22094.000000000000000000)
          (
            1193.000000000000000000
            1391.000000000000000000
            33177.458333333336d
            33181.458333333336d
            30
            'Maria Eriksen'
            '423 Harbour Road'
            'Suite 168'
            'Freeport'
            nil
            '62197'
            'Bahamas'
            '712-5205'
            'FedEx'
            nil
            'Net 60'
            'Visa'
            17890.000000000000000000
            2.500000000000000000
            25.000000000000000000
            18362.250000000000000000)
          (
            1194.000000000000000000
            1541.000000000000000000
            32215.708333333332d
            32220.708333333332d
            132
            'Pedro Chen'
            '502 Coral Street'
            nil
            'Freeport'
            nil
            '32003'
            'Bahamas'
            '340-8034'
            'FedEx'
            '57507'
            'COD'
            'Visa'
            15840.000000000000000000
            0.000000000000000000
            16.000000000000000000
            15856.000000000000000000)
          (
            1195.000000000000000000
            1281.000000000000000000
            32877.5d
            32891.5d
            19
            'Omar Brook'
            '60 Coral Street'
            nil
            'Nassau'
            nil
            '77996'
            'Bahamas'
            '222-5214'
            'FedEx'
            nil
            'COD'
            'AmEx'
            7940.000000000000000000
            4.500000000000000000
            11.000000000000000000
            8308.290000000001000000)
          (
            1196.000000000000000000
            1421.000000000000000000
            32758.333333333332d
            32765.333333333332d
            93
            'Tom Hale'
            '716 Palm Avenue'
            'Suite 353'
            'Christiansted'
            nil
            '49971'
            'US'
            '256-4895'
            'DHL'
            '48623'
            'COD'
            'Credit'
            15310.000000000000000000
            4.500000000000000000
            15.000000000000000000
            8006.000000000000000000)
          (
            1197.000000000000000000
            1381.000000000000000000
            32263.666666666668d
            32280.666666666668d
            141
            'Aiko Ilves'
            '660 Lagoon Drive'
            nil
            'Christiansted'
            nil
            '15520'
            'US'
            '602-4560'
            'Emery'
            nil
            'COD'
            'Visa'
            53540.000000000000000000
            2.500000000000000000
            14.000000000000000000
            54892.490000000000000000)
          (
            1198.000000000000000000
            1281.000000000000000000
            32600.791666666668d
            32616.791666666668d
            89
            'Lena Faro'
            '630 Dock Way'
            'Suite 302'
            'Christiansted'
            nil
            '92607'
            'US'
            '202-5035'
            'FedEx'
            '26331'
            'Net 60'
            'Visa'
            11950.000000000000000000
            0.000000000000000000
            33.000000000000000000
            11983.000000000000000000)
          (
            1199.000000000000000000
            1311.000000000000000000
            32475.5d
            32490.5d
            45
            'Nina Ilves'
            '294 Dock Way'
            'Suite 162'
            'San Diego'
            'CA'
            '18805'
            'US'
            '553-1438'
            'UPS'
            '66319'
            'COD'
            'Credit'
            18400.000000000000000000
            0.000000000000000000
            21.000000000000000000
            18421.000000000000000000)
          (
            1200.000000000000000000
            1481.000000000000000000
            33010.916666666664d
            33023.916666666664d
            66
            'John Dunmore'
            '627 Dock Way'
            'Suite 456'
            'Hamilton'
            nil
            '33920'
            'Bermuda'
            '213-8144'
            'DHL'
            '18396'
            'FOB'
            'Visa'
            6810.000000000000000000
            0.000000000000000000
            40.000000000000000000
            6850.000000000000000000)
          (
            1201.000000000000000000
            1531.000000000000000000
            33230d
            33238d
            28
            'Lena Ilves'
            '388 Dock Way'
            nil
            'Bridgetown'
            nil
            '76259'
            'Barbados'
            '336-2059'
            'US Mail'
            nil
            'FOB'
            'AmEx'
            21370.000000000000000000
            2.000000000000000000
            43.000000000000000000
            21840.400000000000000000)
          (
            1202.000000000000000000
            1311.000000000000000000
            32672.541666666668d
            32682.541666666668d
            12
            'Lena Faro'
            '738 Reef Lane'
            nil
            'Kingston'
            nil
            '71432'
            'Jamaica'
            '254-7004'
            'UPS'
            '85554'
            'FOB'
            'Visa'
            47830.000000000000000000
            5.000000000000000000
            17.000000000000000000
            50238.500000000000000000)
          (
            1203.000000000000000000
            1311.000000000000000000
            33002.875d
            33009.875d
            9
            'Aiko Brook'
            '854 Dock Way'
            nil
            'Bridgetown'
            nil
            '56367'
            'Barbados'
            '521-4540'
            'US Mail'
            '34258'
            'FOB'
            'Visa'
            82010.000000000000000000
            5.000000000000000000
            19.000000000000000000
            86129.500000000000000000)
          (
            1204.000000000000000000
            1801.000000000000000000
            32867.625d
            32887.625d
            132
            'Grace Hale'
            '405 Coral Street'
            nil
            'Kapaa'
            'HI'
            '48202'
            'US'
            '536-1401'
            'Emery'
            '81561'
            'COD'
            'Credit'
            18900.000000000000000000
            0.000000000000000000
            22.000000000000000000
            18922.000000000000000000)
          (
            1205.000000000000000000
            1421.000000000000000000
            33105.916666666664d
            33106.916666666664d
            86
            'Omar Chen'
            '252 Lagoon Drive'
            nil
            'Kingston'
            nil
            '42624'
            'Jamaica'
            '292-1231'
            'DHL'
            '67694'
            'FOB'
            'Credit'
            77550.000000000000000000
            3.500000000000000000
            47.000000000000000000
            80311.250000000000000000)
          (
            1206.000000000000000000
            1351.000000000000000000
            33187.166666666664d
            33203.166666666664d
            107
            'Maria Ilves'
            '193 Dock Way'
            nil
            'Kailua-Kona'
            'HI'
            '69604'
            'US'
            '659-2483'
            'UPS'
            '75507'
            'FOB'
            'Cash'
            3710.000000000000000000
            0.000000000000000000
            32.000000000000000000
            3742.000000000000000000)
          (
            1207.000000000000000000
            1801.000000000000000000
            32148.75d
            32160.75d
            6
            'Nina Eriksen'
            '370 Palm Avenue'
            'Suite 425'
            'Kailua-Kona'
            'HI'
            '26595'
            'US'
            '484-6800'
            'Emery'
            nil
            'COD'
            'Cash'
            21250.000000000000000000
            0.000000000000000000
            19.000000000000000000
            21269.000000000000000000))
      end
    end
  end
  object DataSource1: TDataSource
    Left = 40
    Top = 280
  end
end
